#pragma once
// Fingerprints of how a subtree looks, for the cached-bitmap cache and the host's redraw test.
#include <cstdint>

#include "rt/DisplayObject.h"

namespace rt::detail {

// Like subtreeRenderVersion, but leaves out the object's own transform, alpha, visibility, colour transform
// and mask (a cached picture is placed and composited with those), keeping its filters.
std::uint64_t cacheFingerprint(const DisplayObject& o);

}  // namespace rt::detail
