/*
 * Reads the pixel size of a PNG or JPEG from its header bytes without decoding the image.
 * readImageSize picks the reader by the leading bytes, and both readers pass their numbers through
 * sized, which refuses zero and what does not fit an int. Truncated or unexpected data gives
 * nullopt.
 */
#include "rt/ImageSize.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace rt {
namespace {

// Does no bounds check: the caller makes sure that at + 3 lies inside b.
uint32_t be32(std::span<const uint8_t> b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}
uint32_t be16(std::span<const uint8_t> b, size_t at) {
    return (uint32_t{b[at]} << 8) | b[at + 1];
}

std::optional<ImageSize> sized(uint32_t w, uint32_t h) {
    if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return std::nullopt;
    return ImageSize{static_cast<int>(w), static_cast<int>(h)};
}

std::optional<ImageSize> pngSize(std::span<const uint8_t> b) {
    // Signature, then the IHDR chunk, which must come first: length 13, type, width, height.
    if (b.size() < 24) return std::nullopt;
    if (be32(b, 8) != 13 || b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return std::nullopt;
    return sized(be32(b, 16), be32(b, 20));
}

bool isStartOfFrame(uint8_t marker) {
    // C4 (Huffman tables), C8 (reserved) and CC (arithmetic conditioning) share the range but are not frames.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<ImageSize> jpegSize(std::span<const uint8_t> b) {
    // Starts past the two-byte start marker, which readImageSize has matched.
    size_t at = 2;
    while (at < b.size()) {
        if (b[at] != 0xFF) return std::nullopt;
        while (at < b.size() && b[at] == 0xFF) ++at;  // fill bytes
        if (at >= b.size()) return std::nullopt;
        const uint8_t marker = b[at++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length field
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before a frame header
        if (at + 2 > b.size()) return std::nullopt;
        const uint32_t length = be16(b, at);
        // The length counts its own two bytes, so it cannot be below 2, and adding it to at lands
        // on the next marker.
        if (length < 2 || at + length > b.size()) return std::nullopt;
        if (isStartOfFrame(marker)) {
            // Two length bytes, one byte skipped here, then height and width of two bytes each
            // make 7; the height comes first, at offset 3.
            if (length < 7) return std::nullopt;
            return sized(be16(b, at + 5), be16(b, at + 3));
        }
        at += length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageSize> readImageSize(std::span<const uint8_t> bytes) {
    static constexpr std::array<uint8_t, 8> kPng = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() >= kPng.size() && std::equal(kPng.begin(), kPng.end(), bytes.begin()))
        return pngSize(bytes);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return jpegSize(bytes);
    return std::nullopt;
}

}  // namespace rt
