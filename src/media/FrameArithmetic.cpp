/*
 * Turns a progress fraction into a bar frame, with NaN and values outside int dealt with before
 * the cast.
 */
#include "media/FrameArithmetic.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace textbook {

double safeFraction(double f) {
    return std::isfinite(f) ? f : 0;
}

int wholePart(double v) {
    if (std::isnan(v)) return 0;
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(std::clamp(v, lo, hi)));
}

int barFrameFor(double f, int steps, BarFrame frame) {
    // With 10 steps and f 0.37, 3.7 is cut to 3.
    return wholePart(steps * safeFraction(f)) + (frame == BarFrame::AfterSteps ? 1 : 0);
}

}  // namespace textbook
