#pragma once
// Fingerprints of how a subtree looks, for the cached-bitmap cache and the host's redraw test.
#include <cstdint>

#include "rt/DisplayObject.h"
#include "rt/Graphics.h"

namespace rt::detail {

std::uint64_t mixHash(std::uint64_t h, std::uint64_t v);
// The vector graphics an object draws (shapes and sprites), or null.
const Graphics* graphicsOf(const DisplayObject& o);
// A fingerprint of how an object's own content looks (not its children, place or transform).
std::uint64_t ownLook(const DisplayObject& o);
// Like subtreeRenderVersion, but leaves out the object's own transform, alpha, visibility, colour transform
// and mask (a cached picture is placed and composited with those), keeping its filters.
std::uint64_t cacheFingerprint(const DisplayObject& o);
// A fingerprint of an object's filters and their settings.
std::uint64_t filtersFingerprint(const DisplayObject& o);

}  // namespace rt::detail
