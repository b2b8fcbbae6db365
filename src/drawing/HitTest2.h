#pragma once
// Whether two shown objects overlap in the pixels they actually draw, not merely in their bounding boxes,
// and where. Every pixel an object draws counts, however faint: its own opacity, a low-opacity fill or an
// antialiased edge do not change the answer. Rectangles are in the coordinates of the objects' root.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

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

  private:
    friend class KeptCoverage;
    // Where an object lies, as the test takes it: its stage and root (none when it is on no display list)
    // and its bounds in each.
    struct Placed {
        const rt::DisplayObject* stage = nullptr;
        const rt::DisplayObject* root = nullptr;
        rt::Rect onStage, inRoot;
    };
    static Placed placed(const rt::DisplayObject& target);
    // The bounding-box test of the two (DisplayObject::hitTestObject).
    static bool boxesMeet(const Placed& p1, const Placed& p2);
    // intersectionRectangle of two objects that lie where p1 and p2 say.
    static rt::Rect intersectionOf(const rt::DisplayObject& target1, const Placed& p1,
                                   const rt::DisplayObject& target2, const Placed& p2);
    // The pixels both draw over the box overlap `hit`, relative to its corner.
    static rt::Rect sharedPixels(const rt::DisplayObject& target1, const rt::DisplayObject& target2,
                                 const rt::Rect& hit, double accurracy);
};

// complexHitTestObject at the default accuracy, asked again and again of a rectangle that covers its whole
// bounding box (the eraser's, whose outline and fill leave no pixel of it bare) and objects that stay as
// they are meanwhile (one eraser gesture): an object's coverage is drawn once for each grid it is met on and
// held as a table of sums, so that each later rectangle costs a look-up. The answers and trace lines are
// complexHitTestObject's. What an object draws is drawn again when it changed or moved.
class KeptCoverage {
  public:
    bool touches(const rt::DisplayObject& rectangle, const rt::DisplayObject& object);
    // Lets every held coverage go.
    void clear();

  private:
    // One object's coverage over its whole box, on the pixel grid whose corner is (x, y): sums[j * (w + 1)
    // + i] counts the covered pixels above and left of pixel (i, j).
    struct Grid {
        double x = 0, y = 0;
        int w = 0, h = 0;
        std::vector<std::uint32_t> sums;
        // Whether a covered pixel lies in the w by h pixels from (i, j); false when they reach outside.
        bool covers(int i, int j, int w, int h, bool& inside) const;
    };
    struct Entry {
        std::weak_ptr<const rt::DisplayObject> owner;
        std::uint64_t content = 0;               // the object's content stamp when its grids were drawn
        rt::Matrix placed;                       // and where it lay
        const rt::DisplayObject* top = nullptr;  // the top of its display list, and the root below it
        const rt::DisplayObject* root = nullptr;
        rt::Matrix rootPlaced;   // where the root lay
        HitTest2::Placed where;  // and where the object lies for the overlap test
        std::vector<Grid> grids;
    };
    // The entry of an object as it is now: made afresh when it changed or moved.
    Entry& entryFor(const rt::DisplayObject& object);

    std::unordered_map<const rt::DisplayObject*, Entry> kept_;
    std::size_t bytes_ = 0;
};

}  // namespace textbook
