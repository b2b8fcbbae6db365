#pragma once
// Where an object draws, as one byte of coverage per pixel: the primitive behind pixel-accurate overlap
// tests. Colour and alpha do not matter; any coverage counts, however faint.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rt/Geometry.h"

namespace rt {

class DisplayObject;

struct CoverageMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // rows top to bottom, width bytes each

    // 0 outside the mask.
    std::uint8_t at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return coverage[static_cast<std::size_t>(y) * width + x];
    }
};

// Renders obj's content (children with their transforms and visibility; obj's own transform, alpha and
// visibility are ignored, as BitmapData::draw does) through `toMask` into a width x height mask. Sizes are
// clamped to 1..BitmapData's limits; masks of descendants clip as they do on screen.
CoverageMask renderCoverage(const DisplayObject& obj, const Matrix& toMask, int width, int height);

// Pixels covered in both masks (compared over their common top-left area).
std::size_t overlapCount(const CoverageMask& a, const CoverageMask& b);
// Pixel bounds of the pixels covered in both masks; an empty Rect{} when there are none.
Rect overlapBounds(const CoverageMask& a, const CoverageMask& b);

}  // namespace rt
