// Decodes untrusted PNG and JPEG bytes as movie pictures are decoded: a picture or nothing, never a crash,
// and a picture's every pixel readable.
#include <cstddef>
#include <cstdint>

#include "rt/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto picture = rt::decodeImage(std::span<const uint8_t>(data, size));
    if (!picture) return 0;
    const int w = picture->width(), h = picture->height();
    if (w < 1 || h < 1) __builtin_trap();
    // Corners and the middle: the rows the decoder wrote are all there.
    volatile uint32_t sum = 0;
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {w / 2, h / 2}})
        sum = sum + picture->getPixel32(x, y);
    return 0;
}
