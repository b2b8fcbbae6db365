// Reads the pixel size of a PNG or JPEG picture from its header without decoding it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace rt {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// Nothing when the bytes are not a PNG or JPEG file, or its header is cut short or malformed.
std::optional<ImageSize> readImageSize(std::span<const uint8_t> bytes);

}  // namespace rt
