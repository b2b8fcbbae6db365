#include "rt/Graphics.h"

#include <cmath>

#include "rt/DisplayObject.h"

namespace rt {

namespace {
constexpr double kPi = 3.14159265358979323846;

double distanceToSegment(Point p, Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    double cx = a.x + t * dx - p.x, cy = a.y + t * dy - p.y;
    return std::sqrt(cx * cx + cy * cy);
}

double finiteOr(double v, double fallback) {
    return std::isfinite(v) ? v : fallback;
}
}  // namespace

void Graphics::touch() {
    ++version_;
    if (owner_) owner_->markChanged();
}

void Graphics::flushStroke(std::vector<GraphicsItem>& into) {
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
    flushStroke(fillOpen_ ? fillStrokes_ : committed_);
    stroke_.on = true;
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
    touch();
    if (fillOpen_) fillPath_.push_back(s);
    if (strokePath_.empty()) strokePath_.push_back({PathSegment::Move, {}, pen_});
    if (stroke_.on || s.kind == PathSegment::Move)
        strokePath_.push_back(s);
    else
        strokePath_.push_back({PathSegment::Move, {}, s.to});
    pen_ = s.to;
}

void Graphics::moveTo(double x, double y) {
    Point p{finiteOr(x, 0), finiteOr(y, 0)};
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
    return itemsCache_;
}

std::vector<std::vector<Point>> Graphics::flatten(const std::vector<PathSegment>& path, bool closeContours) {
    std::vector<std::vector<Point>> out;
    std::vector<Point> cur;
    Point pen;
    auto finish = [&] {
        if (cur.size() >= 2) {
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

const std::vector<Graphics::Flat>& Graphics::flat() const {
    if (flatVersion_ == version_) return flatCache_;
    flatCache_.clear();
    BoundsBuilder bb;
    for (auto& item : items()) {
        Flat f{item.isFill, item.isFill ? 0 : item.thickness / 2, flatten(item.path, item.isFill)};
        for (auto& contour : f.contours)
            for (auto& p : contour) {
                bb.add(p.x - f.half, p.y - f.half);
                bb.add(p.x + f.half, p.y + f.half);
            }
        if (!f.contours.empty()) flatCache_.push_back(std::move(f));
    }
    boundsCache_ = bb.rect();
    hasBoundsCache_ = bb.any;
    flatVersion_ = version_;
    return flatCache_;
}

bool Graphics::hasBounds() const {
    flat();
    return hasBoundsCache_;
}

Rect Graphics::bounds() const {
    flat();
    return boundsCache_;
}

Rect Graphics::boundsThrough(const Matrix& m) const {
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
                    if ((a.y > p.y) != (q.y > p.y)) {
                        double xCross = a.x + (p.y - a.y) * (q.x - a.x) / (q.y - a.y);
                        if (p.x < xCross) inside = !inside;
                    }
                }
            if (inside) return true;
        } else {
            double half = std::max(item.half, 0.5);
            for (auto& c : item.contours)
                for (std::size_t i = 1; i < c.size(); ++i)
                    if (distanceToSegment(p, c[i - 1], c[i]) <= half) return true;
        }
    }
    return false;
}

}  // namespace rt
