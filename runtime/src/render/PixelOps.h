#pragma once
// Pixel work on cairo surfaces: premultiplication, colour transforms, blurs and the drop shadow.
#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "render/RenderEngine.h"
#include "rt/Filters.h"
#include "rt/Geometry.h"

namespace rt::detail {

// Premultiplied 0xAARRGGBB to straight colour.
inline std::uint32_t unpremultiply(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    auto ch = [&](int shift) {
        std::uint32_t c = (p >> shift) & 0xFF;
        std::uint32_t v = (c * 255 + a / 2) / a;
        return (v > 255 ? 255u : v) << shift;
    };
    return (a << 24) | ch(16) | ch(8) | ch(0);
}

// Straight 0xAARRGGBB to premultiplied.
inline std::uint32_t premultiply(std::uint32_t argb) {
    std::uint32_t a = argb >> 24;
    if (a == 255) return argb;
    auto ch = [&](int shift) { return (((argb >> shift) & 0xFF) * a + 127) / 255 << shift; };
    return (a << 24) | ch(16) | ch(8) | ch(0);
}

// A channel value rounded into 0..255; NaN counts as 0.
inline std::uint8_t toByte(double v) {
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return static_cast<std::uint8_t>(v + 0.5);
}

// The bounds of a set of pixels: whole-pixel rectangles, Rect{} when no pixel was added.
struct PixelBounds {
    int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
    void add(int x, int y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    Rect rect() const {
        if (x1 < 0) return {};
        return {double(x0), double(y0), double(x1 - x0 + 1), double(y1 - y0 + 1)};
    }
};

// Applies a colour transform to every pixel of an ARGB32 surface that has some coverage (alpha > 0);
// uncovered pixels stay transparent.
void applyColorTransform(cairo_surface_t* s, const ColorTransform& ct);
// Multiplies every coverage value of an A8 surface by `alpha`.
void scaleCoverage(cairo_surface_t* a8, double alpha);
// Three box passes (a close stand-in for a Gaussian) over a tight 8-bit buffer, edges clamped.
void boxBlur(std::vector<std::uint8_t>& buf, int w, int h, int rx, int ry);
// The box radius whose three passes spread about as far as a blur of `blur` device pixels.
int blurRadius(double blur);
// How far drop shadows can reach beyond an object, in device pixels.
int filterMargin(const FilterList& filters, const Matrix& parentM);
// The layer with a drop shadow applied; takes ownership of `src` and returns a surface over the same rect.
cairo_surface_t* applyDropShadow(cairo_surface_t* src, const IRect& rect, const DropShadowFilter& f,
                                 const Matrix& parentM);

}  // namespace rt::detail
