#pragma once
// Pixel work on cairo surfaces: premultiplication, colour transforms, blurs and the drop shadow.
#include <cairo.h>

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
