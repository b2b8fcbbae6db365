/*
 * Turns painter callbacks into the pages of one PDF in a temporary file. The first addPage opens
 * the file and the cairo surface, and finish ends the document and gives its path. Cairo writes
 * through a callback that holds a pointer to this object, so the surface has to be finished or
 * destroyed while the descriptor is still open.
 */
#include "PdfPageWriter.h"

#include <cairo-pdf.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

namespace rt::platform {
namespace {

struct CairoDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using CairoPtr = std::unique_ptr<cairo_t, CairoDeleter>;
using SurfacePtr = std::unique_ptr<cairo_surface_t, CairoDeleter>;

}  // namespace

PdfPageWriter::PdfPageWriter(PaperLayout layout) : layout_(layout) {}

PdfPageWriter::~PdfPageWriter() {
    // Destroying an unfinished surface still writes the end of the PDF through fd_, so this comes
    // before the close.
    if (surface_) cairo_surface_destroy(surface_);
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty() && !released_) ::unlink(path_.c_str());
}

bool PdfPageWriter::open() {
    const char* tmp = std::getenv("TMPDIR");
    // An unset, empty or relative TMPDIR falls back to /tmp.
    std::string dir = tmp && tmp[0] == '/' ? tmp : "/tmp";
    std::string path = dir + "/textbook-print-XXXXXX.pdf";
    // The 4 is the length of ".pdf"; the six X before it are replaced in place, so path then holds
    // the real name.
    fd_ = ::mkostemps(path.data(), 4, O_CLOEXEC);
    if (fd_ < 0) return false;
    path_ = path;
    auto write = [](void* closure, const unsigned char* data, unsigned int length) -> cairo_status_t {
        auto* self = static_cast<PdfPageWriter*>(closure);
        // A write may take only part of the data: if 600 of 1000 bytes go out, the next round
        // sends the other 400.
        while (length > 0) {
            ssize_t n = ::write(self->fd_, data, length);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                self->writeFailed_ = true;
                return CAIRO_STATUS_WRITE_ERROR;
            }
            data += n;
            length -= static_cast<unsigned int>(n);
        }
        return CAIRO_STATUS_SUCCESS;
    };
    surface_ = cairo_pdf_surface_create_for_stream(write, this, layout_.paperWidth, layout_.paperHeight);
    return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
}

bool PdfPageWriter::addPage(const PagePainter& painter) {
    if (!painter) return false;
    if (!surface_ && !open()) return false;
    cairo_rectangle_t extents{0, 0, layout_.width, layout_.height};
    SurfacePtr recording(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents));
    {
        CairoPtr cr(cairo_create(recording.get()));
        painter(cr.get(), layout_.width, layout_.height);
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return false;
    }
    CairoPtr cr(cairo_create(surface_));
    // Puts the painter's origin at the corner of the printable area: with left 18 and top 36, its
    // (0, 0) lands at (18, 36) on the paper.
    cairo_translate(cr.get(), layout_.left, layout_.top);
    cairo_rectangle(cr.get(), 0, 0, layout_.width, layout_.height);
    cairo_clip(cr.get());
    cairo_set_source_surface(cr.get(), recording.get(), 0, 0);
    cairo_paint(cr.get());
    cairo_show_page(cr.get());
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS || writeFailed_) return false;
    ++pages_;
    return true;
}

std::optional<std::string> PdfPageWriter::finish(std::string* error) {
    if (!surface_ || pages_ == 0) {
        if (error) *error = "no pages";
        return std::nullopt;
    }
    // Finishing flushes the remaining output through the write callback, so the status and
    // writeFailed_ are final only after it, and the descriptor must stay open until then.
    cairo_surface_finish(surface_);
    cairo_status_t status = cairo_surface_status(surface_);
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    int closed = ::close(fd_);
    fd_ = -1;
    if (status != CAIRO_STATUS_SUCCESS || writeFailed_ || closed != 0) {
        if (error) *error = std::string("cannot write the print file: ") + cairo_status_to_string(status);
        return std::nullopt;
    }
    return path_;
}

}  // namespace rt::platform
