/*
 * Keeps a picture as premultiplied ARGB32 pixels in a cairo image surface, while callers pass and
 * receive unpremultiplied colours. Code that touches the pixels flushes the surface first, and a
 * write ends in changed(), which raises the version and tells the Bitmaps listed in shownBy_ to
 * redraw. A null surface means disposed or never allocated: the size is then 0 x 0 and the pixel
 * calls return early.
 */
#include "rt/BitmapData.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "render/PixelOps.h"
#include "render/RenderEngine.h"
#include "rt/Bitmap.h"

namespace rt {

namespace {
cairo_operator_t cairoOperator(BlendMode b) {
    switch (b) {
        case BlendMode::Normal:
            return CAIRO_OPERATOR_OVER;
        case BlendMode::Multiply:
            return CAIRO_OPERATOR_MULTIPLY;
        case BlendMode::Screen:
            return CAIRO_OPERATOR_SCREEN;
        case BlendMode::Lighten:
            return CAIRO_OPERATOR_LIGHTEN;
        case BlendMode::Darken:
            return CAIRO_OPERATOR_DARKEN;
        case BlendMode::Difference:
            return CAIRO_OPERATOR_DIFFERENCE;
        case BlendMode::Add:
            return CAIRO_OPERATOR_ADD;
        case BlendMode::Overlay:
            return CAIRO_OPERATOR_OVERLAY;
        case BlendMode::HardLight:
            return CAIRO_OPERATOR_HARD_LIGHT;
    }
    // A value outside the listed modes is drawn as Normal.
    return CAIRO_OPERATOR_OVER;
}

// The stride counts bytes, so the row is found on the byte pointer before the cast to pixels.
// Nothing is checked here: callers flush first and keep x and y in range, though x may equal the
// width to give the end of a row.
std::uint32_t* pixelAt(cairo_surface_t* s, int x, int y) {
    unsigned char* data = cairo_image_surface_get_data(s);
    return reinterpret_cast<std::uint32_t*>(data +
                                            static_cast<std::size_t>(y) * cairo_image_surface_get_stride(s)) +
           x;
}
}  // namespace

// Both sides are clamped first, so the division has a width of at least 1. The product is taken in
// 64 bits because it may not fit an int, and over the pixel limit only the height gives way.
void BitmapData::limitSize(int& w, int& h) {
    w = std::clamp(w, 1, kMaxSide);
    h = std::clamp(h, 1, kMaxSide);
    if (std::int64_t(w) * h > kMaxPixels) h = static_cast<int>(kMaxPixels / w);
}

BitmapData::BitmapData(cairo_surface_t* surface, bool transparent)
    : surface_(surface), transparent_(transparent) {}

BitmapData::~BitmapData() {
    dispose();
}

std::shared_ptr<BitmapData> BitmapData::create(int width, int height, bool transparent,
                                               std::uint32_t fillColor) {
    limitSize(width, height);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        // Out of memory: a disposed bitmap, on which every call is a harmless no-op.
        cairo_surface_destroy(s);
        s = nullptr;
    }
    std::shared_ptr<BitmapData> bd(new BitmapData(s, transparent));
    bd->fillRect(bd->rect(), fillColor);
    return bd;
}

// Takes ownership of the surface even when it refuses it: one in an error state, not an image or
// not ARGB32 is destroyed here, so the caller must not use it after a null result.
std::shared_ptr<BitmapData> BitmapData::adopt(cairo_surface_t* surface, bool transparent) {
    if (!surface) return nullptr;
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return std::shared_ptr<BitmapData>(new BitmapData(surface, transparent));
}

int BitmapData::width() const {
    return surface_ ? cairo_image_surface_get_width(surface_) : 0;
}

int BitmapData::height() const {
    return surface_ ? cairo_image_surface_get_height(surface_) : 0;
}

// Needs a live surface. cairo has to be told that its memory was written directly, and the new
// version makes a Bitmap's scaled copy of the old pixels stale.
void BitmapData::changed() {
    cairo_surface_mark_dirty(surface_);
    ++version_;
    for (const Bitmap* b : shownBy_) const_cast<Bitmap*>(b)->markChanged();
}

// Outside the bitmap the answer is 0, the same as for a fully transparent pixel. At low alpha a
// colour may read back slightly changed, since premultiplied storage keeps fewer levels.
std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    cairo_surface_flush(surface_);
    return detail::unpremultiply(*pixelAt(surface_, x, y));
}

std::uint32_t BitmapData::getPixel(int x, int y) const {
    return getPixel32(x, y) & 0xFFFFFF;
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (!surface_ || x < 0 || y < 0 || x >= width() || y >= height()) return;
    cairo_surface_flush(surface_);
    // An opaque bitmap ignores the alpha it is given: 0x00123456 is stored as 0xFF123456.
    if (!transparent_) argb |= 0xFF000000u;
    *pixelAt(surface_, x, y) = detail::premultiply(argb);
    changed();
}

void BitmapData::fillRect(const Rect& r, std::uint32_t argb) {
    if (!surface_ || !std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
        !std::isfinite(r.height))
        return;
    const double w = width(), h = height();
    // Both edges are floored, then clamped as doubles so that the int conversion is in range. With
    // x 1.6 and width 1 the edges are 1 and 2, which fills column 1; with x 0.2 and width 0.5 both
    // are 0 and nothing is filled.
    const int x0 = int(std::clamp(std::floor(r.x), 0.0, w)), y0 = int(std::clamp(std::floor(r.y), 0.0, h));
    const int x1 = int(std::clamp(std::floor(r.x + r.width), 0.0, w));
    const int y1 = int(std::clamp(std::floor(r.y + r.height), 0.0, h));
    if (x1 <= x0 || y1 <= y0) return;
    if (!transparent_) argb |= 0xFF000000u;
    const std::uint32_t p = detail::premultiply(argb);
    cairo_surface_flush(surface_);
    for (int y = y0; y < y1; ++y) std::fill(pixelAt(surface_, x0, y), pixelAt(surface_, x1, y), p);
    changed();
}

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix, const ColorTransform& colorTransform,
                      BlendMode blend) {
    if (!surface_) return;
    cairo_surface_flush(surface_);
    cairo_t* cr = cairo_create(surface_);
    detail::RenderEngine engine;
    engine.renderContent(cr, source, matrix, colorTransform, cairoOperator(blend));
    cairo_destroy(cr);
    cairo_surface_flush(surface_);
    changed();
}

// The mask is applied to the pixel but not to `color`, so `color` must have no bits outside the
// mask to match. Mask 0xFF000000, color 0 and findColor false give the bounds of the pixels that
// are not fully transparent.
Rect BitmapData::getColorBoundsRect(std::uint32_t mask, std::uint32_t color, bool findColor) const {
    if (!surface_) return {};
    cairo_surface_flush(surface_);
    const int w = width(), h = height();
    detail::PixelBounds bounds;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = pixelAt(surface_, 0, y);
        for (int x = 0; x < w; ++x)
            if (((detail::unpremultiply(row[x]) & mask) == color) == findColor) bounds.add(x, y);
    }
    return bounds.rect();
}

void BitmapData::dispose() {
    if (!surface_) return;
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    // Done here rather than through changed(), which needs the surface that has just gone.
    ++version_;
    for (const Bitmap* b : shownBy_) const_cast<Bitmap*>(b)->markChanged();
}

}  // namespace rt
