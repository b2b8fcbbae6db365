#pragma once
// The one rectangle that the page's marker `mc_drag` may be dragged in, on its registration point, in page
// coordinates: the 504.3 by 560.8 tracing area at (209.15, 25), inset by 45 at the sides and 60 at the top
// and bottom.
#include "rt/Geometry.h"

namespace textbook {

inline constexpr rt::Rect kMarkerBounds{254.15, 85, 414.3, 440.8};

}  // namespace textbook
