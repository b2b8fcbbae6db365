/*
 * Draws a display object into an 8-bit alpha surface and copies the result into a tightly packed
 * mask, so that two objects can be tested for overlap pixel by pixel. The comparisons match pixels
 * by position alone, so both masks must be rendered into the same coordinate space.
 */
#include "rt/CoverageMask.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "render/PixelOps.h"
#include "render/RenderEngine.h"
#include "rt/BitmapData.h"

namespace rt {

CoverageMask renderCoverage(const DisplayObject& obj, const Matrix& toMask, int width, int height) {
    // The mask may come out smaller than asked for; its own width and height tell the real size.
    BitmapData::limitSize(width, height);
    CoverageMask out;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return out;
    }
    cairo_t* cr = cairo_create(s);
    detail::RenderEngine engine(detail::Mode::Coverage);
    engine.renderContent(cr, obj, toMask);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    out.width = width;
    out.height = height;
    out.coverage.resize(static_cast<std::size_t>(width) * height);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // cairo pads rows to a multiple of four bytes, so a mask 5 wide has a stride of 8 and must be
    // copied row by row.
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < height; ++y)
        std::memcpy(out.coverage.data() + static_cast<std::size_t>(y) * width,
                    data + static_cast<std::size_t>(y) * stride, width);
    cairo_surface_destroy(s);
    return out;
}

std::size_t overlapCount(const CoverageMask& a, const CoverageMask& b) {
    // Masks of different sizes are compared only over the area they share from the top left.
    const int w = std::min(a.width, b.width), h = std::min(a.height, b.height);
    std::size_t n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (a.at(x, y) && b.at(x, y)) ++n;
    return n;
}

Rect overlapBounds(const CoverageMask& a, const CoverageMask& b) {
    const int w = std::min(a.width, b.width), h = std::min(a.height, b.height);
    detail::PixelBounds bounds;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (a.at(x, y) && b.at(x, y)) bounds.add(x, y);
    return bounds.rect();
}

}  // namespace rt
