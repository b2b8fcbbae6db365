#pragma once
// One print job: start() lets the user choose the printer, addPage() puts a display object (or a drawing of
// its own) on a page at the printable size, send() prints them. Use on the event thread.
#include <memory>

#include "rt/Geometry.h"
#include "rt/PrintBackend.h"

namespace rt {

class DisplayObject;

class PrintJob {
  public:
    // Where a sheet is measured. In the object's own coordinates its content is drawn without its own
    // transform, visibility, alpha, colour transform, filters or mask. On the stage the object is drawn with
    // all of these, placed by its own and its ancestors' transforms (not their alpha or colour).
    enum class Space { Object, Stage };
    // What of a sheet must fit on the paper.
    enum class Fit {
        Page,   // its width and its height
        Width,  // its width alone; what then runs past the paper's foot is not printed
    };
    // The part of a display object that one page shows. Its top-left corner goes to the page's, nothing
    // outside it is printed, and where the paper is smaller the whole is made smaller to fit, keeping its
    // proportions; it is never made larger.
    struct Sheet {
        Rect area;
        Space space = Space::Object;
        Fit fit = Fit::Page;
    };

    PrintJob();
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Shows the desktop's print dialog. False when the user cancels it, when the chosen printer cannot
    // take the pages, when there is no display to show the dialog on (one trace line says so), or when
    // the job was started before.
    bool start();
    // The printable size in points after a successful start; 0 before.
    double pageWidth() const;
    double pageHeight() const;
    // Draws one page; false before start, after send, or when the painter fails (throws or puts cairo in
    // an error state), in which case no page is added.
    bool addPage(const PagePainter& painter);
    // Draws one sheet of a display object (on the display list or not; off it, its topmost ancestor stands
    // for the stage). A sheet of no size gives an empty page; one that is not finite adds no page.
    bool addPage(const DisplayObject& obj, const Sheet& sheet);
    // Prints the pages added so far. False when nothing was added or the printing system refused; a job
    // is sent at most once.
    bool send();

    // Where jobs get their backend from: tests install a fake. A null factory restores the system's.
    static void setBackendFactory(PrintBackendFactory factory);

  private:
    enum class State { New, Started, Done };
    State state_ = State::New;
    std::unique_ptr<PrintBackend> backend_;
    int pages_ = 0;
};

}  // namespace rt
