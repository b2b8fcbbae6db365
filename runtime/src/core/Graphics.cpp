/*
 * Records drawing commands as path segments and derives items, flattened contours, bounds and hit
 * tests from them on demand. Pen commands go through addSegment, which feeds the open stroke and,
 * while a fill is open, its outline too; flushStroke and endFill turn those paths into finished
 * items. Changes raise version_, and items() and flat() rebuild their caches when their own stamp
 * differs. A segment appended to an open stroke can instead be carried into the caches, so a long
 * line isn't processed again from its start for each point.
 */
#include "rt/Graphics.h"

#include <algorithm>
#include <cmath>

#include "rt/DisplayObject.h"

namespace rt {

namespace {
constexpr double kPi = 3.14159265358979323846;

double distanceToSegment(Point p, Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    // When both ends coincide t stays 0 and the result is the distance to that point. For a = (0,
    // 0), b = (10, 0) and p = (13, 4), t is 1.3, clamped to 1, and the distance is 5.
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    double cx = a.x + t * dx - p.x, cy = a.y + t * dy - p.y;
    return std::sqrt(cx * cx + cy * cy);
}

double finiteOr(double v, double fallback) {
    return std::isfinite(v) ? v : fallback;
}
}  // namespace

// Segments a hit test looks at together.
constexpr std::size_t kBlock = 16;

void Graphics::touch() {
    ++version_;
    // Marks the change as one that can't be told as an append; addSegment puts the earlier value
    // back when it was one.
    appendsFrom_ = version_;
    if (owner_) owner_->markChanged();
}

void Graphics::flushStroke(std::vector<GraphicsItem>& into) {
    // A path of moves alone makes no item. Either way a new path starts at the pen, so the next
    // segment has a point to start from.
    bool drawsSomething = false;
    for (auto& s : strokePath_)
        if (s.kind != PathSegment::Move) drawsSomething = true;
    if (stroke_.on && drawsSomething) {
        GraphicsItem item;
        item.isFill = false;
        item.color = stroke_.color;
        item.alpha = stroke_.alpha;
        item.thickness = stroke_.thickness;
        item.path = std::move(strokePath_);
        into.push_back(std::move(item));
    }
    strokePath_.clear();
    strokePath_.push_back({PathSegment::Move, {}, pen_});
}

void Graphics::lineStyle(double thickness, unsigned color, double alpha) {
    touch();
    // What is already drawn must keep the old style, so the open stroke is flushed before stroke_
    // changes. During a fill it goes to fillStrokes_, to be placed after the fill.
    flushStroke(fillOpen_ ? fillStrokes_ : committed_);
    stroke_.on = true;
    // A thickness that is NaN, infinite or negative becomes 0, but the stroke stays on.
    stroke_.thickness = std::isfinite(thickness) && thickness > 0 ? thickness : 0;
    stroke_.color = color & 0xFFFFFF;
    stroke_.alpha = std::clamp(finiteOr(alpha, 1), 0.0, 1.0);
}

void Graphics::lineStyleNone() {
    touch();
    flushStroke(fillOpen_ ? fillStrokes_ : committed_);
    stroke_.on = false;
}

void Graphics::beginFill(unsigned color, double alpha) {
    // Ending the earlier fill also takes the pen back to where its last contour began, and the new
    // fill starts from there.
    if (fillOpen_) endFill();
    touch();
    flushStroke(committed_);
    fillOpen_ = true;
    fill_ = {color & 0xFFFFFF, std::clamp(finiteOr(alpha, 1), 0.0, 1.0)};
    fillPath_.clear();
    fillPath_.push_back({PathSegment::Move, {}, pen_});
    fillStart_ = pen_;
}

void Graphics::endFill() {
    if (!fillOpen_) return;
    touch();
    flushStroke(fillStrokes_);
    bool drawsSomething = false;
    for (auto& s : fillPath_)
        if (s.kind != PathSegment::Move) drawsSomething = true;
    if (drawsSomething) {
        GraphicsItem item;
        item.isFill = true;
        item.color = fill_.color;
        item.alpha = fill_.alpha;
        item.path = std::move(fillPath_);
        committed_.push_back(std::move(item));
    }
    // Strokes drawn during the fill were held back until now, so that they follow the fill in the
    // list.
    for (auto& s : fillStrokes_) committed_.push_back(std::move(s));
    fillStrokes_.clear();
    fillPath_.clear();
    fillOpen_ = false;
    // A fill closes back to where its contour began; the pen goes there too.
    pen_ = fillStart_;
    strokePath_.clear();
    strokePath_.push_back({PathSegment::Move, {}, pen_});
}

void Graphics::addSegment(PathSegment s) {
    // One element more on the open stroke, which no open fill holds: all that was drawn stays.
    const bool appends = !fillOpen_ && !strokePath_.empty();
    // Both have to be read before touch(), which raises version_ and would make either cache look
    // stale.
    const bool itemsFresh = itemsVersion_ == version_, flatFresh = flatVersion_ == version_;
    const std::uint64_t from = appendsFrom_;
    touch();
    if (appends) appendsFrom_ = from;
    if (fillOpen_) fillPath_.push_back(s);
    // The path is empty after clear(). Putting the start point in first makes two elements for one
    // call, so such a call isn't counted as an append.
    if (strokePath_.empty()) strokePath_.push_back({PathSegment::Move, {}, pen_});
    // With no line style the new position is stored as a move. An append thus adds exactly one
    // element, drawn or not, which appendedSince relies on when it counts versions.
    if (stroke_.on || s.kind == PathSegment::Move)
        strokePath_.push_back(s);
    else
        strokePath_.push_back({PathSegment::Move, {}, s.to});
    pen_ = s.to;
    if (appends) keepCaches(itemsFresh, flatFresh);
}

// Runs once the element is on strokePath_ and version_ is raised. A cache gets the new stamp only
// if it was fresh before and could take the element in; otherwise the old stamp makes the next
// items() or flat() rebuild it.
void Graphics::keepCaches(bool itemsFresh, bool flatFresh) {
    if (!itemsFresh) return;
    const PathSegment& added = strokePath_.back();
    // Here the last cached item mirrors strokePath_, so the same element goes on both.
    if (itemsEndOpen_) {
        itemsCache_.back().path.push_back(added);
    } else if (stroke_.on && added.kind != PathSegment::Move) {
        // The open stroke draws from now on: it becomes the last item, as flushStroke would make it.
        GraphicsItem item;
        item.color = stroke_.color;
        item.alpha = stroke_.alpha;
        item.thickness = stroke_.thickness;
        item.path = strokePath_;
        itemsCache_.push_back(std::move(item));
        itemsEndOpen_ = true;
        // The flattened list has no entry for the item just made, so it is left stale and the next
        // flat() builds one.
        flatFresh = false;
    }
    itemsVersion_ = version_;
    if (!flatFresh) return;
    // A line adds one point to the last contour. A curve, or a move while the open stroke is the
    // last item, leaves flatVersion_ behind and causes a rebuild.
    if (flatEndsOpen_ && added.kind == PathSegment::Line) {
        Flat& f = flatCache_.back();
        f.addPoint(f.contours.size() - 1, added.to);
        // Earlier points are already inside the cached box, so it only has to grow by the new
        // point, widened by half the thickness.
        BoundsBuilder bb;
        bb.add(boundsCache_.x, boundsCache_.y);
        bb.add(boundsCache_.right(), boundsCache_.bottom());
        bb.add(added.to.x - f.half, added.to.y - f.half);
        bb.add(added.to.x + f.half, added.to.y + f.half);
        boundsCache_ = bb.rect();
        flatVersion_ = version_;
    } else if (added.kind == PathSegment::Move && !itemsEndOpen_) {
        flatVersion_ = version_;  // nothing that draws was added
    }
}

// Reports the area drawn since a version the caller saw earlier; false means the difference isn't
// made of appends alone. With appendsFrom_ 5 and version_ 8, version 6 gives the last two
// elements, version 8 gives true with an empty area, and version 4 gives false.
bool Graphics::appendedSince(std::uint64_t version, Rect& added) const {
    added = {};
    if (version < appendsFrom_ || version > version_) return false;
    // Each change since appendsFrom_ put one element on the open stroke.
    const std::size_t n = static_cast<std::size_t>(version_ - version);
    // Element 0 is the start point, and the loop below reads the element before each one it looks
    // at, so n can't reach the full size.
    if (n > strokePath_.size() - 1) return false;
    BoundsBuilder bb;
    const double half = stroke_.thickness / 2;
    for (std::size_t i = strokePath_.size() - n; i < strokePath_.size(); ++i) {
        const PathSegment& s = strokePath_[i];
        if (s.kind == PathSegment::Move) continue;
        // A quadratic curve stays inside the triangle of its start, control and end points, so
        // their box, widened, covers it without flattening.
        for (const Point& p :
             {strokePath_[i - 1].to, s.to, s.kind == PathSegment::Curve ? s.control : s.to}) {
            bb.add(p.x - half, p.y - half);
            bb.add(p.x + half, p.y + half);
        }
    }
    if (bb.any) added = bb.rect();
    return true;
}

void Graphics::moveTo(double x, double y) {
    Point p{finiteOr(x, 0), finiteOr(y, 0)};
    // Each move starts a new contour of the fill, and endFill takes the pen back to the start of
    // the latest one.
    if (fillOpen_) fillStart_ = p;
    addSegment({PathSegment::Move, {}, p});
}

void Graphics::lineTo(double x, double y) {
    addSegment({PathSegment::Line, {}, {finiteOr(x, 0), finiteOr(y, 0)}});
}

void Graphics::curveTo(double cx, double cy, double ax, double ay) {
    addSegment({PathSegment::Curve, {finiteOr(cx, 0), finiteOr(cy, 0)}, {finiteOr(ax, 0), finiteOr(ay, 0)}});
}

void Graphics::drawRect(double x, double y, double w, double h) {
    moveTo(x, y);
    lineTo(x + w, y);
    lineTo(x + w, y + h);
    lineTo(x, y + h);
    lineTo(x, y);
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    // ew and eh are full corner widths and heights, halved here and held to half of each side; an
    // eh of 0 or less takes ew. A 100 by 20 box with ew 30 and eh 0 gets rx 15 and ry 10.
    double rx = std::clamp(ew / 2, 0.0, std::fabs(w) / 2),
           ry = std::clamp((eh > 0 ? eh : ew) / 2, 0.0, std::fabs(h) / 2);
    if (rx <= 0 || ry <= 0) {
        drawRect(x, y, w, h);
        return;
    }
    moveTo(x + rx, y);
    lineTo(x + w - rx, y);
    curveTo(x + w, y, x + w, y + ry);
    lineTo(x + w, y + h - ry);
    curveTo(x + w, y + h, x + w - rx, y + h);
    lineTo(x + rx, y + h);
    curveTo(x, y + h, x, y + h - ry);
    lineTo(x, y + ry);
    curveTo(x, y, x + rx, y);
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
    // Eight quadratic arcs, as an author's tool draws them.
    const double step = kPi / 4;
    // An arc's control point lies where the tangents at its ends meet: at the middle angle, 1 /
    // cos(22.5 degrees), about 1.082, times the radius. With radius 10 the first arc runs from
    // (10, 0) to about (7.07, 7.07) with its control at (10, 4.14), relative to the centre.
    const double k = 1 / std::cos(step / 2);
    moveTo(cx + rx, cy);
    for (int i = 1; i <= 8; ++i) {
        double a = i * step, m = a - step / 2;
        curveTo(cx + std::cos(m) * rx * k, cy + std::sin(m) * ry * k, cx + std::cos(a) * rx,
                cy + std::sin(a) * ry);
    }
}

void Graphics::drawCircle(double x, double y, double r) {
    drawEllipse(x - r, y - r, 2 * r, 2 * r);
}

void Graphics::clear() {
    // An open fill is dropped without becoming an item, and the line style and pen go back to
    // their defaults along with the drawing.
    touch();
    committed_.clear();
    fillStrokes_.clear();
    fillPath_.clear();
    strokePath_.clear();
    fillOpen_ = false;
    stroke_ = {};
    pen_ = {};
    fillStart_ = {};
}

// The reference is to a cache that later drawing extends or replaces, so use it before the next
// change.
const std::vector<GraphicsItem>& Graphics::items() const {
    if (itemsVersion_ == version_) return itemsCache_;
    // Close what is still open, on a copy, the way endFill would.
    Graphics copy = *this;
    copy.owner_ = nullptr;          // a scratch copy: its changes are nobody's
    copy.itemsVersion_ = version_;  // avoid recursion through copy
    if (copy.fillOpen_)
        copy.endFill();
    else
        copy.flushStroke(copy.committed_);
    itemsCache_ = std::move(copy.committed_);
    itemsVersion_ = version_;
    itemsEndOpen_ = false;
    // Set only when the last cached item is the open stroke itself, which keepCaches may then
    // extend. With a fill open, a new segment changes both the fill and its stroke, so neither can
    // be extended that way.
    if (!fillOpen_ && stroke_.on)
        for (const auto& seg : strokePath_)
            if (seg.kind != PathSegment::Move) itemsEndOpen_ = true;
    return itemsCache_;
}

bool Graphics::oneRectangle(Rect& r) const {
    const auto& all = items();
    if (all.size() != 1) return false;
    const auto& path = all.front().path;
    // The start (the last move before the lines), then four lines back to it.
    std::size_t first = 0;
    while (first + 1 < path.size() && path[first + 1].kind == PathSegment::Move) ++first;
    if (path.size() - first != 5 || path[first].kind != PathSegment::Move) return false;
    Point p[5];
    for (std::size_t i = 0; i < 5; ++i) {
        if (i > 0 && path[first + i].kind != PathSegment::Line) return false;
        p[i] = path[first + i].to;
    }
    if (p[4].x != p[0].x || p[4].y != p[0].y) return false;
    // The outline may begin with a vertical or a horizontal side; in both cases p[2] is the corner
    // opposite p[0]. Drawn leftward or upward, the differences are negative, hence normalized().
    const bool downFirst = p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
    const bool acrossFirst = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
    if (!downFirst && !acrossFirst) return false;
    r = Rect{p[0].x, p[0].y, p[2].x - p[0].x, p[2].y - p[0].y}.normalized();
    return true;
}

std::vector<std::vector<Point>> Graphics::flatten(const std::vector<PathSegment>& path, bool closeContours) {
    std::vector<std::vector<Point>> out;
    std::vector<Point> cur;
    Point pen;
    auto finish = [&] {
        if (cur.size() >= 2) {
            // The hit test walks pairs of neighbouring points, so a fill needs its closing edge
            // stored. Contours that already end on their first point get no second copy.
            if (closeContours && (cur.front().x != cur.back().x || cur.front().y != cur.back().y))
                cur.push_back(cur.front());
            out.push_back(std::move(cur));
        }
        cur.clear();
    };
    for (const auto& s : path) {
        switch (s.kind) {
            case PathSegment::Move:
                finish();
                cur.push_back(s.to);
                break;
            case PathSegment::Line:
                if (cur.empty()) cur.push_back(pen);
                cur.push_back(s.to);
                break;
            case PathSegment::Curve: {
                if (cur.empty()) cur.push_back(pen);
                const int n = 12;
                // Starts at 1 because the curve's first point is already in cur. With pen (0, 0),
                // control (10, 20) and end (20, 0), i = 6 gives t = 0.5 and the point (10, 10).
                for (int i = 1; i <= n; ++i) {
                    double t = double(i) / n, u = 1 - t;
                    cur.push_back({u * u * pen.x + 2 * u * t * s.control.x + t * t * s.to.x,
                                   u * u * pen.y + 2 * u * t * s.control.y + t * t * s.to.y});
                }
                break;
            }
        }
        pen = s.to;
    }
    finish();
    return out;
}

void Graphics::Flat::addPoint(std::size_t contour, Point p) {
    std::vector<Point>& c = contours[contour];
    std::vector<Rect>& b = blocks[contour];
    c.push_back(p);
    // Segment i (from point i - 1 to point i) lies in block (i - 1) / kBlock.
    const std::size_t i = c.size() - 1;
    if (i == 0) return;
    const Point& from = c[i - 1];
    // Point 17 begins segment block 1, as (17 - 1) % 16 is 0. Its box is made from points 16 and
    // 17, so point 16 counts in both blocks and no segment falls between them.
    if ((i - 1) % kBlock == 0) {
        b.push_back(
            {std::min(from.x, p.x), std::min(from.y, p.y), std::fabs(p.x - from.x), std::fabs(p.y - from.y)});
        return;
    }
    Rect& r = b.back();
    const double x0 = std::min(r.x, p.x), y0 = std::min(r.y, p.y);
    r = {x0, y0, std::max(r.right(), p.x) - x0, std::max(r.bottom(), p.y) - y0};
}

const std::vector<Graphics::Flat>& Graphics::flat() const {
    if (flatVersion_ == version_) return flatCache_;
    flatCache_.clear();
    BoundsBuilder bb;
    const auto& all = items();
    for (auto& item : all) {
        Flat f{item.isFill, item.isFill ? 0 : item.thickness / 2, {}, {}};
        for (auto& contour : flatten(item.path, item.isFill)) {
            f.contours.emplace_back();
            f.blocks.emplace_back();
            f.contours.back().reserve(contour.size());
            for (auto& p : contour) {
                f.addPoint(f.contours.size() - 1, p);
                bb.add(p.x - f.half, p.y - f.half);
                bb.add(p.x + f.half, p.y + f.half);
            }
        }
        if (!f.contours.empty()) flatCache_.push_back(std::move(f));
    }
    boundsCache_ = bb.rect();
    hasBoundsCache_ = bb.any;
    flatVersion_ = version_;
    // The last contour is the open stroke's, still being drawn, when the path ends on a line.
    flatEndsOpen_ = itemsEndOpen_ && !all.empty() && !flatCache_.empty() &&
                    all.back().path.back().kind == PathSegment::Line;
    return flatCache_;
}

bool Graphics::hasBounds() const {
    // Bounds are a by-product of flattening, so flat() has to run before the field is read.
    flat();
    return hasBoundsCache_;
}

Rect Graphics::bounds() const {
    flat();
    return boundsCache_;
}

Rect Graphics::boundsThrough(const Matrix& m) const {
    // Without rotation or skew the transformed box is exact. Otherwise the points are transformed
    // one by one, since the box around a turned box can be larger than the drawing's own.
    if (m.b == 0 && m.c == 0) return m.transformRect(bounds());
    BoundsBuilder bb;
    for (const auto& f : flat()) {
        // A stroke's round edge of radius `half` reaches this far across and down once transformed.
        const double rx = f.half * std::hypot(m.a, m.c), ry = f.half * std::hypot(m.b, m.d);
        for (const auto& contour : f.contours)
            for (const auto& p : contour) {
                const Point q = m.apply(p);
                bb.add(q.x - rx, q.y - ry);
                bb.add(q.x + rx, q.y + ry);
            }
    }
    return bb.rect();
}

bool Graphics::hitTest(Point p) const {
    const auto& items = flat();
    if (items.empty()) return false;
    // Quick reject outside the bounds (strokes widened to at least half a unit).
    const Rect& b = boundsCache_;
    if (p.x < b.x - 0.5 || p.x > b.right() + 0.5 || p.y < b.y - 0.5 || p.y > b.bottom() + 0.5) return false;
    for (auto& item : items) {
        if (item.isFill) {
            bool inside = false;  // even-odd over every contour of the fill
            for (auto& c : item.contours)
                for (std::size_t i = 1; i < c.size(); ++i) {
                    const Point& a = c[i - 1];
                    const Point& q = c[i];
                    // An edge counts when exactly one end lies below the point's height. A shared
                    // vertex is therefore not counted twice when the outline passes through it,
                    // and horizontal edges are skipped, which keeps the division from having a
                    // zero divisor.
                    if ((a.y > p.y) != (q.y > p.y)) {
                        double xCross = a.x + (p.y - a.y) * (q.x - a.x) / (q.y - a.y);
                        if (p.x < xCross) inside = !inside;
                    }
                }
            if (inside) return true;
        } else {
            // Hairlines can be hit within half a unit on either side, which is why the quick
            // reject leaves the same margin.
            double half = std::max(item.half, 0.5);
            for (std::size_t k = 0; k < item.contours.size(); ++k) {
                const auto& c = item.contours[k];
                const auto& blocks = item.blocks[k];
                for (std::size_t b = 0; b < blocks.size(); ++b) {
                    const Rect& r = blocks[b];
                    if (p.x < r.x - half || p.x > r.right() + half || p.y < r.y - half ||
                        p.y > r.bottom() + half)
                        continue;
                    // Block b covers segments b * 16 + 1 to b * 16 + 16, cut off at the last
                    // point: with 20 points, block 1 covers 17 to 19.
                    const std::size_t end = std::min(c.size(), (b + 1) * kBlock + 1);
                    for (std::size_t i = b * kBlock + 1; i < end; ++i)
                        if (distanceToSegment(p, c[i - 1], c[i]) <= half) return true;
                }
            }
        }
    }
    return false;
}

}  // namespace rt
