#pragma once
// A rendered picture held in memory: what renderToImage returns, for pixel checks and printing.
#include <cstdint>
#include <vector>

namespace rt {

class Image {
  public:
    Image() = default;
    // A transparent image; sizes below 0 count as 0.
    Image(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    // 0xAARRGGBB with straight (not premultiplied) colour; 0 outside the image.
    std::uint32_t getPixel(int x, int y) const;
    // Rows top to bottom, premultiplied 0xAARRGGBB words (the layout cairo's ARGB32 surfaces use).
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    std::vector<std::uint32_t>& pixels() { return pixels_; }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace rt
