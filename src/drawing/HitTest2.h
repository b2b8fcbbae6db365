#pragma once
// Whether two shown objects overlap in the pixels they actually draw, not merely in their bounding boxes,
// and where. Every pixel an object draws counts, however faint: its own opacity, a low-opacity fill or an
// antialiased edge do not change the answer. Rectangles are in the coordinates of the objects' root.
#include "rt/Geometry.h"

namespace rt {
class DisplayObject;
}

namespace textbook {

class HitTest2 {
  public:
    // True when the two share at least one drawn pixel.
    static bool complexHitTestObject(const rt::DisplayObject& target1, const rt::DisplayObject& target2,
                                     double accurracy = 1);
    // The smallest rectangle holding every pixel drawn by both; width 0 when there is none (then placed at
    // the box overlap's corner).
    static rt::Rect complexIntersectionRectangle(const rt::DisplayObject& target1,
                                                 const rt::DisplayObject& target2, double accurracy = 1);
    // The overlap of the two bounding boxes, or the empty rectangle. Writes two trace lines: the objects'
    // text forms, then "true" or "false" for the bounding-box test.
    static rt::Rect intersectionRectangle(const rt::DisplayObject& target1, const rt::DisplayObject& target2);
    // The transform that draws `target` into the scratch picture of `hitRectangle`.
    static rt::Matrix getDrawMatrix(const rt::DisplayObject& target, const rt::Rect& hitRectangle,
                                    double accurracy);
};

}  // namespace textbook
