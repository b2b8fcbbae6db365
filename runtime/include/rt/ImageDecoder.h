#pragma once
// Turns PNG or JPEG bytes (movie pictures) into a BitmapData. The input is untrusted: the size in the header
// is checked against BitmapData's limits before anything is allocated.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "rt/BitmapData.h"

namespace rt {

// Null when the bytes are neither a PNG nor a JPEG, are malformed, or describe a picture over the limits.
std::shared_ptr<BitmapData> decodeImage(std::span<const std::uint8_t> bytes);

}  // namespace rt
