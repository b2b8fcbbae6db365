#include "drawing/HitTest2.h"

#include <cmath>

#include "rt/CoverageMask.h"
#include "rt/DisplayObject.h"
#include "rt/Stage.h"
#include "rt/TextForm.h"
#include "rt/Trace.h"

namespace textbook {

namespace {
// The root of an object on the display list (null when it is on none).
const rt::DisplayObject* rootOf(const rt::DisplayObject& obj) {
    return obj.stage() ? const_cast<rt::DisplayObject&>(obj).root() : nullptr;
}
}  // namespace

bool HitTest2::complexHitTestObject(const rt::DisplayObject& target1, const rt::DisplayObject& target2,
                                    double accurracy) {
    return complexIntersectionRectangle(target1, target2, accurracy).width != 0;
}

rt::Rect HitTest2::complexIntersectionRectangle(const rt::DisplayObject& target1,
                                                const rt::DisplayObject& target2, double accurracy) {
    if (!target1.hitTestObject(target2)) return {};
    const rt::Rect hit = intersectionRectangle(target1, target2);
    if (!(hit.width * accurracy >= 1) || !(hit.height * accurracy >= 1)) return {};
    // Coverage pictures of the two over the box overlap stand in for the opaque scratch bitmap that the
    // first object paints red and the second turns cyan: a pixel both cover is a pixel both draw, and no
    // colour or opacity of either can hide one. Both are released when this returns.
    const int w = static_cast<int>(std::floor(hit.width * accurracy));
    const int h = static_cast<int>(std::floor(hit.height * accurracy));
    const rt::CoverageMask first = rt::renderCoverage(target1, getDrawMatrix(target1, hit, accurracy), w, h);
    const rt::CoverageMask second = rt::renderCoverage(target2, getDrawMatrix(target2, hit, accurracy), w, h);
    rt::Rect r = rt::overlapBounds(first, second);
    if (accurracy != 1) {
        r.x /= accurracy;
        r.y /= accurracy;
        r.width /= accurracy;
        r.height /= accurracy;
    }
    r.x += hit.x;
    r.y += hit.y;
    return r;
}

rt::Rect HitTest2::intersectionRectangle(const rt::DisplayObject& target1, const rt::DisplayObject& target2) {
    const bool boxes = target1.hitTestObject(target2);
    rt::trace(rt::textForm(target1) + " " + rt::textForm(target2));
    rt::trace(boxes ? "true" : "false");
    const rt::DisplayObject* root1 = rootOf(target1);
    const rt::DisplayObject* root2 = rootOf(target2);
    if (!root1 || !root2 || !boxes) return {};
    const rt::Rect b1 = target1.getBounds(root1);
    const rt::Rect b2 = target2.getBounds(root2);
    rt::Rect r;
    r.x = std::max(b1.x, b2.x);
    r.y = std::max(b1.y, b2.y);
    r.width = std::min(b1.right() - r.x, b2.right() - r.x);
    r.height = std::min(b1.bottom() - r.y, b2.bottom() - r.y);
    return r;
}

rt::Matrix HitTest2::getDrawMatrix(const rt::DisplayObject& target, const rt::Rect& hitRectangle,
                                   double accurracy) {
    const rt::DisplayObject* root = rootOf(target);
    const rt::Matrix rootMatrix = root ? root->concatenatedMatrix() : rt::Matrix{};
    const rt::Point origin = target.localToGlobal({0, 0});
    rt::Matrix m = target.concatenatedMatrix();
    m.tx = origin.x - hitRectangle.x;
    m.ty = origin.y - hitRectangle.y;
    if (rootMatrix.a != 0) m.a /= rootMatrix.a;
    if (rootMatrix.d != 0) m.d /= rootMatrix.d;
    if (accurracy != 1) m = rt::Matrix::scaling(accurracy, accurracy) * m;
    return m;
}

}  // namespace textbook
