/*
 * Works directly on the bytes of cairo image surfaces, flushing before it reads them and marking a
 * surface dirty after writing to it. A drop shadow starts as the layer's alpha in a tight buffer,
 * which is blurred, strengthened, copied into an A8 surface and used as a mask for the shadow
 * colour. The margin and the shadow take their radii from the same function and the same parent
 * matrix scales, so the room set aside matches the spread of the blur.
 */
#include "render/PixelOps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace rt::detail {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Works out the result for each of the 256 byte values once, so the pixel loop only looks it up.
// With a multiplier of 0.5 and an offset of 10, 201 becomes 110.5 and is stored as 111.
std::array<std::uint8_t, 256> channelTable(double mul, double off) {
    std::array<std::uint8_t, 256> t{};
    for (int v = 0; v < 256; ++v) t[v] = toByte(v * mul + off);
    return t;
}

// One box pass along a line of n values spaced `step` apart.
void blurLine(const std::uint8_t* in, std::uint8_t* out, int n, int step, int r) {
    // The sum always covers 2r+1 samples, with the end values repeated past the edges, so the
    // divisor stays the same along the whole line.
    const int win = 2 * r + 1;
    int sum = 0;
    for (int i = -r; i <= r; ++i) sum += in[std::clamp(i, 0, n - 1) * step];
    for (int x = 0; x < n; ++x) {
        out[x * step] = static_cast<std::uint8_t>((sum + win / 2) / win);
        // Slides the window by adding the sample that enters and taking off the one that leaves.
        // The leaving sample lies at or behind the output position, so `in` and `out` must be
        // different buffers.
        sum += in[std::min(x + r + 1, n - 1) * step] - in[std::max(x - r, 0) * step];
    }
}
}  // namespace

void applyColorTransform(cairo_surface_t* s, const ColorTransform& ct) {
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    if (!data) return;
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const auto tr = channelTable(ct.redMultiplier, ct.redOffset);
    const auto tg = channelTable(ct.greenMultiplier, ct.greenOffset);
    const auto tb = channelTable(ct.blueMultiplier, ct.blueOffset);
    const auto ta = channelTable(ct.alphaMultiplier, ct.alphaOffset);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = row[x];
            // Without this skip, a positive alpha offset would make empty pixels visible.
            if ((p >> 24) == 0) continue;
            // Multipliers and offsets apply to straight colour, so each pixel is unpremultiplied
            // first and premultiplied again with its new alpha.
            std::uint32_t u = unpremultiply(p);
            std::uint32_t a = ta[u >> 24];
            if (a == 0) {
                row[x] = 0;
                continue;
            }
            row[x] = premultiply(a << 24 | std::uint32_t(tr[(u >> 16) & 0xFF]) << 16 |
                                 std::uint32_t(tg[(u >> 8) & 0xFF]) << 8 | tb[u & 0xFF]);
        }
    }
    cairo_surface_mark_dirty(s);
}

void scaleCoverage(cairo_surface_t* a8, double alpha) {
    cairo_surface_flush(a8);
    unsigned char* data = cairo_image_surface_get_data(a8);
    if (!data) return;
    const int w = cairo_image_surface_get_width(a8), h = cairo_image_surface_get_height(a8);
    const int stride = cairo_image_surface_get_stride(a8);
    // Fixed point with 256 as one, so full alpha leaves 255 at 255, while 0.5 gives k = 128 and
    // turns 255 into 128.
    const int k = static_cast<int>(std::lround(std::clamp(alpha, 0.0, 1.0) * 256));
    for (int y = 0; y < h; ++y) {
        unsigned char* row = data + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < w; ++x) row[x] = static_cast<unsigned char>((row[x] * k + 128) >> 8);
    }
    cairo_surface_mark_dirty(a8);
}

void boxBlur(std::vector<std::uint8_t>& buf, int w, int h, int rx, int ry) {
    if (w <= 0 || h <= 0 || (rx <= 0 && ry <= 0)) return;
    std::vector<std::uint8_t> tmp(buf.size());
    for (int pass = 0; pass < 3; ++pass) {
        if (rx > 0) {
            for (int y = 0; y < h; ++y)
                blurLine(buf.data() + static_cast<std::size_t>(y) * w,
                         tmp.data() + static_cast<std::size_t>(y) * w, w, 1, rx);
            // The swap after each direction leaves the newest result in `buf`, whichever radii are
            // zero.
            buf.swap(tmp);
        }
        if (ry > 0) {
            // Neighbours in a column lie w bytes apart, hence the step.
            for (int x = 0; x < w; ++x) blurLine(buf.data() + x, tmp.data() + x, h, w, ry);
            buf.swap(tmp);
        }
    }
}

int blurRadius(double blur) {
    // Written as a negation so that NaN also gives no blur.
    if (!(blur > 1)) return 0;
    // A blur of 10 gives 2.89, rounded to 3. Capping the input first keeps an infinite blur out of
    // lround.
    return static_cast<int>(std::clamp(std::lround(std::min(blur, 1000.0) / (2 * std::sqrt(3.0))), 1l, 100l));
}

int filterMargin(const FilterList& filters, const Matrix& pm) {
    // The lengths of the transformed unit axes, which give the scale even under rotation.
    const double sx = std::hypot(pm.a, pm.b), sy = std::hypot(pm.c, pm.d);
    int margin = 0;
    for (const auto& f : filters) {
        const auto& d = std::get<DropShadowFilter>(f);
        int r = std::max(blurRadius(d.blurX * sx), blurRadius(d.blurY * sy));
        double off = std::fabs(d.distance) * std::max(sx, sy);
        // Each of the three passes reaches r pixels further. Margins add up because each filter
        // works on the previous one's result: at scale 1, a blur of 10 and a distance of 4 need 9
        // + 4 + 1 = 14.
        margin += 3 * r + static_cast<int>(std::ceil(std::isfinite(off) ? std::min(off, 1000.0) : 0)) + 1;
    }
    return std::min(margin, 2048);
}

cairo_surface_t* applyDropShadow(cairo_surface_t* src, const IRect& rect, const DropShadowFilter& f,
                                 const Matrix& pm) {
    cairo_surface_flush(src);
    const unsigned char* data = cairo_image_surface_get_data(src);
    if (!data) return src;
    const int w = rect.w, h = rect.h, stride = cairo_image_surface_get_stride(src);
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            std::uint8_t a = static_cast<std::uint8_t>(row[x] >> 24);
            // An inner shadow is cast by what surrounds the object, so the inverse of its alpha is
            // blurred.
            alpha[static_cast<std::size_t>(y) * w + x] = f.inner ? 255 - a : a;
        }
    }
    const double sx = std::hypot(pm.a, pm.b), sy = std::hypot(pm.c, pm.d);
    boxBlur(alpha, w, h, blurRadius(f.blurX * sx), blurRadius(f.blurY * sy));
    const double strength = std::isfinite(f.strength) ? std::clamp(f.strength, 0.0, 255.0) : 1.0;
    if (strength != 1)
        for (auto& v : alpha) v = static_cast<std::uint8_t>(std::min(255.0, std::round(v * strength)));

    cairo_surface_t* shadow = createLayerSurface(CAIRO_FORMAT_A8, rect);
    cairo_surface_t* out = createLayerSurface(CAIRO_FORMAT_ARGB32, rect);
    if (cairo_surface_status(shadow) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_status(out) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(shadow);
        cairo_surface_destroy(out);
        // On failure the caller gets its own surface back, still alive and without the shadow.
        return src;
    }
    unsigned char* sdata = cairo_image_surface_get_data(shadow);
    const int sstride = cairo_image_surface_get_stride(shadow);
    // Copied row by row because cairo may pad its rows beyond w bytes.
    for (int y = 0; y < h; ++y)
        std::memcpy(sdata + static_cast<std::size_t>(y) * sstride,
                    alpha.data() + static_cast<std::size_t>(y) * w, w);
    cairo_surface_mark_dirty(shadow);

    const double angle = (std::isfinite(f.angle) ? f.angle : 0) * kPi / 180;
    const double dist = std::isfinite(f.distance) ? std::clamp(f.distance, -1000.0, 1000.0) : 0;
    const double ox = dist * std::cos(angle), oy = dist * std::sin(angle);
    // Only the linear part of the matrix applies, since this is an offset and not a position: it
    // turns and scales with the parent but ignores its translation.
    const double dx = pm.a * ox + pm.c * oy, dy = pm.b * ox + pm.d * oy;
    const double r = ((f.color >> 16) & 0xFF) / 255.0, g = ((f.color >> 8) & 0xFF) / 255.0,
                 b = (f.color & 0xFF) / 255.0;
    const double a = std::isfinite(f.alpha) ? std::clamp(f.alpha, 0.0, 1.0) : 1.0;

    cairo_t* cr = cairo_create(out);
    if (!f.inner) {
        cairo_set_source_rgba(cr, r, g, b, a);
        cairo_mask_surface(cr, shadow, dx, dy);
        if (f.knockout) {
            // Erases the shadow wherever the object covers it, leaving just the part that shows
            // around it.
            cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
            cairo_set_source_surface(cr, src, 0, 0);
            cairo_paint(cr);
        } else if (!f.hideObject) {
            cairo_set_source_surface(cr, src, 0, 0);
            cairo_paint(cr);
        }
    } else {
        if (!f.knockout && !f.hideObject) {
            cairo_set_source_surface(cr, src, 0, 0);
            cairo_paint(cr);
        }
        // The inner shadow falls only on the object itself.
        cairo_push_group(cr);
        // The group keeps DEST_IN to the shadow alone; painted straight onto `out`, it would also
        // trim the object already there.
        cairo_set_source_rgba(cr, r, g, b, a);
        cairo_mask_surface(cr, shadow, dx, dy);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
        cairo_set_source_surface(cr, src, 0, 0);
        cairo_paint(cr);
        cairo_pop_group_to_source(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(shadow);
    // Ownership of `src` ends here, after its last use as a source.
    cairo_surface_destroy(src);
    cairo_surface_flush(out);
    return out;
}

}  // namespace rt::detail
