#pragma once
// Draws print pages into a temporary PDF file for a printing system that takes whole documents.
#include <cairo.h>

#include <optional>
#include <string>

#include "rt/PrintBackend.h"

namespace rt::platform {

struct PaperLayout {
    double paperWidth = 0;  // the PDF page, in points
    double paperHeight = 0;
    double left = 0;  // the printable area within it
    double top = 0;
    double width = 0;
    double height = 0;
};

class PdfPageWriter {
  public:
    explicit PdfPageWriter(PaperLayout layout);
    ~PdfPageWriter();  // removes the file unless it was released
    PdfPageWriter(const PdfPageWriter&) = delete;
    PdfPageWriter& operator=(const PdfPageWriter&) = delete;

    const PaperLayout& layout() const { return layout_; }
    int pageCount() const { return pages_; }

    // Records the painter's drawing first, so a painter that throws or fails leaves no half page.
    bool addPage(const PagePainter& painter);
    // Completes the PDF; its path, or nothing when writing failed.
    std::optional<std::string> finish(std::string* error);
    // The caller now owns the file and removes it.
    void release() { released_ = true; }

  private:
    bool open();
    PaperLayout layout_;
    std::string path_;
    int fd_ = -1;
    cairo_surface_t* surface_ = nullptr;
    int pages_ = 0;
    bool writeFailed_ = false;
    bool released_ = false;
};

}  // namespace rt::platform
