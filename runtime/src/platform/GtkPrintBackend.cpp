// The desktop's print dialog (GTK 3). The dialog chooses printer, settings and paper; the pages are
// drawn into a PDF of that paper and handed to the chosen printer as a print job.
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "PdfPageWriter.h"
#include "QuitWatch.h"
#include "SystemPrintBackends.h"
#include "rt/Trace.h"

namespace rt::platform {
namespace {

constexpr guint kSendTimeoutSeconds = 120;

bool displayPresent() {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

bool gtkReady() {
    static bool ready = false;
    if (!ready && displayPresent()) ready = gtk_init_check(nullptr, nullptr);
    return ready;
}

// Lets GTK finish what a closed dialog left (unmapping, redraws) before control goes back to the caller.
void drainEvents() {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

struct GObjectDeleter {
    void operator()(gpointer object) const {
        if (object) g_object_unref(object);
    }
};
template <class T>
using GPtr = std::unique_ptr<T, GObjectDeleter>;

// What a sent job's completion callback touches. GTK may call back after send() gave up waiting, so the
// state is shared between send() and the callback, and the last owner removes the PDF.
struct SendState {
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    std::string file;
    bool done = false;
    std::string error;
    ~SendState() {
        if (!file.empty()) ::remove(file.c_str());
        g_main_loop_unref(loop);
    }
};
using SharedSendState = std::shared_ptr<SendState>;

class GtkPrintBackend : public PrintBackend {
  public:
    bool start() override {
        GtkWidget* dialog = gtk_print_unix_dialog_new("Print", nullptr);
        auto* printDialog = GTK_PRINT_UNIX_DIALOG(dialog);
        // Only printers that take PDF can print what we produce; the dialog greys out the others.
        gtk_print_unix_dialog_set_manual_capabilities(printDialog, GTK_PRINT_CAPABILITY_GENERATE_PDF);
        GPtr<GtkPageSetup> initial(gtk_page_setup_new());
        gtk_page_setup_set_orientation(initial.get(), GTK_PAGE_ORIENTATION_PORTRAIT);
        gtk_print_unix_dialog_set_page_setup(printDialog, initial.get());
        gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
        // The stage may be a full-screen window of another toolkit; keep the dialog in front of it.
        gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);

        // A quit signal ends the dialog as a cancel, and the program then quits once it is gone.
        QuitWatch quit([dialog] { gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL); });
        gint response = gtk_dialog_run(GTK_DIALOG(dialog));
        if (quit.quitAsked()) trace("print: the program is quitting, nothing printed");
        if (response == GTK_RESPONSE_OK && !quit.quitAsked()) {
            if (GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(printDialog)) {
                printer_.reset(GTK_PRINTER(g_object_ref(printer)));
                settings_.reset(gtk_print_unix_dialog_get_settings(printDialog));
                setup_.reset(gtk_page_setup_copy(gtk_print_unix_dialog_get_page_setup(printDialog)));
            }
        }
        gtk_widget_destroy(dialog);
        drainEvents();
        if (!printer_) return false;
        if (!gtk_printer_accepts_pdf(printer_.get())) {
            trace(std::string("print: ") + gtk_printer_get_name(printer_.get()) + " does not take PDF");
            printer_.reset();
            return false;
        }

        PaperLayout layout;
        layout.paperWidth = gtk_page_setup_get_paper_width(setup_.get(), GTK_UNIT_POINTS);
        layout.paperHeight = gtk_page_setup_get_paper_height(setup_.get(), GTK_UNIT_POINTS);
        layout.left = gtk_page_setup_get_left_margin(setup_.get(), GTK_UNIT_POINTS);
        layout.top = gtk_page_setup_get_top_margin(setup_.get(), GTK_UNIT_POINTS);
        layout.width = gtk_page_setup_get_page_width(setup_.get(), GTK_UNIT_POINTS);
        layout.height = gtk_page_setup_get_page_height(setup_.get(), GTK_UNIT_POINTS);
        writer_.emplace(layout);
        return true;
    }

    double pageWidth() const override { return writer_ ? writer_->layout().width : 0; }
    double pageHeight() const override { return writer_ ? writer_->layout().height : 0; }

    bool addPage(const PagePainter& painter) override { return writer_ && writer_->addPage(painter); }

    bool send() override {
        if (!writer_) return false;
        std::string error;
        auto file = writer_->finish(&error);
        if (!file) {
            trace("print: " + error);
            return false;
        }
        GPtr<GtkPrintJob> job(gtk_print_job_new("Textbook", printer_.get(), settings_.get(), setup_.get()));
        GError* gerror = nullptr;
        if (!gtk_print_job_set_source_file(job.get(), file->c_str(), &gerror)) {
            trace(std::string("print: ") + (gerror ? gerror->message : "cannot read the print file"));
            g_clear_error(&gerror);
            return false;
        }
        auto state = std::make_shared<SendState>();
        state->file = *file;
        writer_->release();

        auto onSent = [](GtkPrintJob*, gpointer data, const GError* sendError) {
            SendState& s = **static_cast<SharedSendState*>(data);
            s.done = true;
            if (sendError) s.error = sendError->message;
            g_main_loop_quit(s.loop);
        };
        auto release = [](gpointer data) { delete static_cast<SharedSendState*>(data); };
        gtk_print_job_send(job.get(), onSent, new SharedSendState(state), release);

        struct Timeout {
            GMainLoop* loop;
            bool fired = false;
        } timeout{state->loop};
        guint timer = g_timeout_add_seconds(
            kSendTimeoutSeconds,
            [](gpointer data) -> gboolean {
                auto* t = static_cast<Timeout*>(data);
                t->fired = true;
                g_main_loop_quit(t->loop);
                return G_SOURCE_REMOVE;
            },
            &timeout);
        if (!state->done) g_main_loop_run(state->loop);
        if (!timeout.fired) g_source_remove(timer);

        if (!state->done) {
            trace("print: the printing system did not answer");
            return false;
        }
        if (!state->error.empty()) {
            trace("print: " + state->error);
            return false;
        }
        return true;
    }

  private:
    GPtr<GtkPrinter> printer_;
    GPtr<GtkPrintSettings> settings_;
    GPtr<GtkPageSetup> setup_;
    std::optional<PdfPageWriter> writer_;
};

}  // namespace

std::unique_ptr<PrintBackend> makeGtkPrintBackend() {
    if (!gtkReady()) return nullptr;
    return std::make_unique<GtkPrintBackend>();
}

}  // namespace rt::platform
