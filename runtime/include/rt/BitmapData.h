#pragma once
// An off-screen picture: made at a size with a fill colour, drawn into from display objects, read pixel by
// pixel, and shown on the display list by rt::Bitmap.
#include <cstdint>
#include <memory>
#include <vector>

#include "rt/Geometry.h"

struct _cairo_surface;  // cairo_surface_t

namespace rt {

class Bitmap;

class DisplayObject;

// How drawn pixels combine with the pixels already there.
enum class BlendMode { Normal, Multiply, Screen, Lighten, Darken, Difference, Add, Overlay, HardLight };

class BitmapData {
  public:
    // Size limits: each side is clamped to 1..kMaxSide, and the height is cut so the picture holds at most
    // kMaxPixels. A size below 1 therefore gives a 1-pixel side, never a failure.
    static constexpr int kMaxSide = 16384;
    static constexpr std::int64_t kMaxPixels = 64ll << 20;
    // A requested size brought within those limits.
    static void limitSize(int& width, int& height);

    // fillColor is 0xAARRGGBB; an opaque bitmap (transparent = false) ignores its alpha and stays opaque.
    static std::shared_ptr<BitmapData> create(int width, int height, bool transparent = true,
                                              std::uint32_t fillColor = 0xFFFFFFFF);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    // 0 once disposed.
    int width() const;
    int height() const;
    bool transparent() const { return transparent_; }
    Rect rect() const { return {0, 0, double(width()), double(height())}; }

    // 0xRRGGBB and 0xAARRGGBB with straight colour; 0 outside the bitmap or once disposed.
    std::uint32_t getPixel(int x, int y) const;
    std::uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, std::uint32_t argb);
    // Fills the whole pixels the rectangle covers (edges rounded down), clipped to the bitmap.
    void fillRect(const Rect& r, std::uint32_t argb);

    // Draws `source`'s content: its graphics and children with their own transforms, alpha, colour
    // transforms and visibility, but not the source's own transform, alpha, colour transform, visibility,
    // filters or mask. `matrix` maps the source's local coordinates to bitmap pixels; `colorTransform`
    // applies to the drawn picture as a whole (pixels the source does not cover stay untouched).
    void draw(const DisplayObject& source, const Matrix& matrix = {},
              const ColorTransform& colorTransform = {}, BlendMode blend = BlendMode::Normal);

    // Bounds of the pixels where (pixel & mask) == color (findColor) or != color (not findColor), comparing
    // getPixel32 values; Rect{} when no pixel matches.
    Rect getColorBoundsRect(std::uint32_t mask, std::uint32_t color, bool findColor = true) const;

    // Frees the pixels; every later call is a harmless no-op (reads give 0, sizes 0).
    void dispose();
    bool disposed() const { return surface_ == nullptr; }

    // Bumped on every change of the pixels (display caches compare it).
    std::uint64_t version() const { return version_; }
    // The cairo ARGB32 surface (premultiplied), null once disposed. For the renderer and decoders.
    _cairo_surface* surface() const { return surface_; }
    // Takes ownership of an ARGB32 image surface (decoders). Null or failed surfaces give null.
    static std::shared_ptr<BitmapData> adopt(_cairo_surface* surface, bool transparent);

  private:
    friend class Bitmap;
    BitmapData(_cairo_surface* surface, bool transparent);
    void changed();
    // The bitmaps that show these pixels, marked changed with them.
    std::vector<const Bitmap*> shownBy_;

    _cairo_surface* surface_ = nullptr;
    bool transparent_ = true;
    std::uint64_t version_ = 1;
};

}  // namespace rt
