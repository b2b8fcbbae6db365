#pragma once
// The printing system behind rt::PrintJob: the desktop's dialog, or a test fake.
#include <functional>
#include <memory>

struct _cairo;  // cairo_t

namespace rt {

// Draws one page. (0, 0) is the top-left corner of the printable area, one unit is one point, and
// width and height are the printable size.
using PagePainter = std::function<void(_cairo* cr, double width, double height)>;

class PrintBackend {
  public:
    virtual ~PrintBackend() = default;

    // Chooses the printer (showing a dialog where there is one); false when cancelled or when there is
    // no printer.
    virtual bool start() = 0;
    // The printable size in points; meaningful after a successful start.
    virtual double pageWidth() const = 0;
    virtual double pageHeight() const = 0;
    // Draws one page now. A painter that throws or leaves cairo in an error state adds no page; the
    // exception propagates.
    virtual bool addPage(const PagePainter& painter) = 0;
    // Hands the pages to the printer.
    virtual bool send() = 0;
};

using PrintBackendFactory = std::function<std::unique_ptr<PrintBackend>()>;

}  // namespace rt
