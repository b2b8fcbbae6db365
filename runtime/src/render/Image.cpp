/*
 * Keeps a picture as rows of premultiplied pixels that start at zero, and reads them back
 * unpremultiplied, with 0 for places outside it.
 */
#include "rt/Image.h"

#include <algorithm>

#include "render/PixelOps.h"

namespace rt {

Image::Image(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, 0u) {}

std::uint32_t Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return detail::unpremultiply(pixels_[static_cast<std::size_t>(y) * width_ + x]);
}

}  // namespace rt
