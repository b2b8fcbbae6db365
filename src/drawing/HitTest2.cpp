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
    const Placed p1 = placed(target1), p2 = placed(target2);
    if (!boxesMeet(p1, p2)) return {};
    const rt::Rect hit = intersectionOf(target1, p1, target2, p2);
    if (!(hit.width * accurracy >= 1) || !(hit.height * accurracy >= 1)) return {};
    rt::Rect r = sharedPixels(target1, target2, hit, accurracy);
    r.x += hit.x;
    r.y += hit.y;
    return r;
}

rt::Rect HitTest2::sharedPixels(const rt::DisplayObject& target1, const rt::DisplayObject& target2,
                                const rt::Rect& hit, double accurracy) {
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
    return r;
}

rt::Rect HitTest2::intersectionRectangle(const rt::DisplayObject& target1, const rt::DisplayObject& target2) {
    return intersectionOf(target1, placed(target1), target2, placed(target2));
}

HitTest2::Placed HitTest2::placed(const rt::DisplayObject& target) {
    Placed p;
    p.stage = target.stage();
    p.root = rootOf(target);
    if (p.stage) p.onStage = target.getBounds(p.stage);
    if (p.root) p.inRoot = target.getBounds(p.root);
    return p;
}

bool HitTest2::boxesMeet(const Placed& p1, const Placed& p2) {
    return p1.stage && p1.stage == p2.stage && p1.onStage.intersects(p2.onStage);
}

rt::Rect HitTest2::intersectionOf(const rt::DisplayObject& target1, const Placed& p1,
                                  const rt::DisplayObject& target2, const Placed& p2) {
    const bool boxes = boxesMeet(p1, p2);
    rt::trace(rt::textForm(target1) + " " + rt::textForm(target2));
    rt::trace(boxes ? "true" : "false");
    if (!p1.root || !p2.root || !boxes) return {};
    const rt::Rect& b1 = p1.inRoot;
    const rt::Rect& b2 = p2.inRoot;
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

// --- kept coverage -------------------------------------------------------------------------------------

namespace {
// What the kept tables of one gesture may take at most; past it, objects are tested as complexHitTestObject
// tests them.
constexpr std::size_t kMaxKeptBytes = 32u << 20;

bool sameMatrix(const rt::Matrix& p, const rt::Matrix& q) {
    return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
}

// The whole number of pixels from `from` to `to` when they lie on one grid (as near as rounding goes).
bool onGrid(double from, double to, int& steps) {
    const double d = to - from, whole = std::round(d);
    if (std::fabs(d - whole) > 1e-7 || !(std::fabs(whole) < 1e8)) return false;
    steps = static_cast<int>(whole);
    return true;
}
}  // namespace

bool KeptCoverage::Grid::covers(int i, int j, int cw, int ch, bool& inside) const {
    inside = i >= 0 && j >= 0 && cw >= 0 && ch >= 0 && i + cw <= w && j + ch <= h;
    if (!inside) return false;
    const auto at = [&](int x, int y) { return sums[static_cast<std::size_t>(y) * (w + 1) + x]; };
    return at(i + cw, j + ch) - at(i, j + ch) - at(i + cw, j) + at(i, j) > 0;
}

KeptCoverage::Entry& KeptCoverage::entryFor(const rt::DisplayObject& object) {
    Entry& e = kept_[&object];
    // Where it lies, in one walk up its display list: its matrix there, the top of the list and the root
    // below the top (and the root's matrix).
    rt::Matrix placed = object.matrix(), rootPlaced;
    const rt::DisplayObject *top = &object, *root = &object;
    for (const rt::DisplayObject* p = object.parent(); p; p = p->parent()) {
        if (!p->parent()) rootPlaced = p->matrix() * top->matrix();
        root = top;
        top = p;
        placed = p->matrix() * placed;
    }
    if (top == &object) rootPlaced = object.matrix();
    if (e.owner.lock().get() != &object || e.content != object.contentStamp() ||
        !sameMatrix(e.placed, placed) || e.top != top || e.root != root ||
        !sameMatrix(e.rootPlaced, rootPlaced)) {
        for (const Grid& g : e.grids) bytes_ -= g.sums.size() * sizeof(std::uint32_t);
        e = Entry{};
        e.owner = object.weak_from_this();
        e.content = object.contentStamp();
        e.placed = placed;
        e.top = top;
        e.root = root;
        e.rootPlaced = rootPlaced;
        e.where = HitTest2::placed(object);
    }
    return e;
}

bool KeptCoverage::touches(const rt::DisplayObject& rectangle, const rt::DisplayObject& object) {
    // As complexIntersectionRectangle, from where the two were found to lie while they stay: boxes apart
    // end it before any trace line.
    const HitTest2::Placed& r = entryFor(rectangle).where;
    Entry& e = entryFor(object);
    if (!HitTest2::boxesMeet(r, e.where)) return false;
    const rt::Rect hit = HitTest2::intersectionOf(rectangle, r, object, e.where);
    if (!(hit.width >= 1) || !(hit.height >= 1)) return false;
    const int w = static_cast<int>(std::floor(hit.width)), h = static_cast<int>(std::floor(hit.height));
    // The rectangle covers every pixel of the box overlap, so the two share a pixel where the object covers
    // one of the w by h pixels from the overlap's corner.
    for (const Grid& g : e.grids) {
        int i = 0, j = 0;
        bool inside = false;
        if (onGrid(g.x, hit.x, i) && onGrid(g.y, hit.y, j)) {
            const bool covered = g.covers(i, j, w, h, inside);
            if (inside) return covered;
        }
    }
    // A grid of this overlap's corner over the object's whole box, back from the corner by whole pixels.
    const rt::DisplayObject* root = e.where.root;
    const rt::Rect box = root ? e.where.inRoot : rt::Rect{};
    Grid g;
    g.x = hit.x - std::ceil(hit.x - box.x);
    g.y = hit.y - std::ceil(hit.y - box.y);
    const double gw = std::ceil(box.right() - g.x), gh = std::ceil(box.bottom() - g.y);
    const bool fits = root && gw >= w && gh >= h && gw < 8192 && gh < 8192;
    const std::size_t bytes =
        fits ? static_cast<std::size_t>((gw + 1) * (gh + 1)) * sizeof(std::uint32_t) : 0;
    if (!fits || bytes_ + bytes > kMaxKeptBytes)
        return HitTest2::sharedPixels(rectangle, object, hit, 1).width != 0;
    g.w = static_cast<int>(gw);
    g.h = static_cast<int>(gh);
    const rt::CoverageMask mask =
        rt::renderCoverage(object, HitTest2::getDrawMatrix(object, {g.x, g.y, gw, gh}, 1), g.w, g.h);
    g.sums.assign(static_cast<std::size_t>(g.w + 1) * (g.h + 1), 0);
    for (int y = 0; y < g.h; ++y) {
        std::uint32_t row = 0;
        for (int x = 0; x < g.w; ++x) {
            row += mask.at(x, y) != 0;
            g.sums[static_cast<std::size_t>(y + 1) * (g.w + 1) + x + 1] =
                g.sums[static_cast<std::size_t>(y) * (g.w + 1) + x + 1] + row;
        }
    }
    bytes_ += bytes;
    int i = 0, j = 0;
    bool inside = false;
    onGrid(g.x, hit.x, i);
    onGrid(g.y, hit.y, j);
    const bool covered = g.covers(i, j, w, h, inside);
    e.grids.push_back(std::move(g));
    return inside ? covered : HitTest2::sharedPixels(rectangle, object, hit, 1).width != 0;
}

void KeptCoverage::clear() {
    kept_.clear();
    bytes_ = 0;
}

}  // namespace textbook
