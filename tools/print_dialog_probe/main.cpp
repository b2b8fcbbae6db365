// Starts a real print job, which shows the print dialog when a display is present, and reports what the
// user chose. With --send, a test page is printed to the chosen printer. With --quit-signal, SIGTERM is
// taken as a quit request, as the window takes it: it only sets a flag, which the probe reports.
#include <cairo.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#include "rt/PrintJob.h"

namespace {
volatile std::sig_atomic_t quitHeard = 0;
}

int main(int argc, char** argv) {
    bool send = false, quitSignal = false;
    for (int i = 1; i < argc; ++i) {
        send = send || std::strcmp(argv[i], "--send") == 0;
        quitSignal = quitSignal || std::strcmp(argv[i], "--quit-signal") == 0;
    }
    if (quitSignal) std::signal(SIGTERM, [](int) { quitHeard = 1; });
    rt::PrintJob job;
    bool started = job.start();
    std::printf("start: %s, printable %.1f x %.1f pt\n", started ? "true" : "false", job.pageWidth(),
                job.pageHeight());
    if (quitSignal) std::printf("quit signal: %s\n", quitHeard ? "heard" : "not heard");
    if (!started || !send) return started ? 0 : 1;
    job.addPage([](cairo_t* cr, double width, double height) {
        cairo_set_line_width(cr, 4);
        cairo_rectangle(cr, 2, 2, width - 4, height - 4);
        cairo_stroke(cr);
        cairo_move_to(cr, 40, 80);
        cairo_set_font_size(cr, 36);
        cairo_show_text(cr, "print_dialog_probe");
    });
    bool sent = job.send();
    std::printf("send: %s\n", sent ? "true" : "false");
    return sent ? 0 : 1;
}
