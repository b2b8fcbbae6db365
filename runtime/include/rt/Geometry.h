#pragma once
// Plain geometry values: points, rectangles and 2D affine matrices in stage units.
#include <algorithm>
#include <cmath>

namespace rt {

struct Point {
    double x = 0;
    double y = 0;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return !(width > 0) || !(height > 0); }
    bool contains(double px, double py) const {
        return px >= x && px <= right() && py >= y && py <= bottom();
    }
    // Overlap with a positive area.
    bool intersects(const Rect& o) const {
        return std::min(right(), o.right()) > std::max(x, o.x) &&
               std::min(bottom(), o.bottom()) > std::max(y, o.y);
    }
    // Rect with negative sizes turned around so width and height are >= 0.
    Rect normalized() const {
        Rect r = *this;
        if (r.width < 0) {
            r.x += r.width;
            r.width = -r.width;
        }
        if (r.height < 0) {
            r.y += r.height;
            r.height = -r.height;
        }
        return r;
    }
};

// Bounds accumulator that knows whether anything was added.
struct BoundsBuilder {
    bool any = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    void add(double px, double py) {
        if (!any) {
            minX = maxX = px;
            minY = maxY = py;
            any = true;
            return;
        }
        minX = std::min(minX, px);
        maxX = std::max(maxX, px);
        minY = std::min(minY, py);
        maxY = std::max(maxY, py);
    }
    void add(const Rect& r) {
        add(r.x, r.y);
        add(r.right(), r.bottom());
    }
    Rect rect() const { return any ? Rect{minX, minY, maxX - minX, maxY - minY} : Rect{}; }
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this applied after `inner`: (this * inner)(p) = this(inner(p))
    Matrix operator*(const Matrix& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    double determinant() const { return a * d - b * c; }
    Matrix inverted() const {
        double det = determinant();
        if (det == 0 || !std::isfinite(det)) return {0, 0, 0, 0, 0, 0};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Axis-aligned bounds of a transformed rectangle.
    Rect transformRect(const Rect& r) const {
        BoundsBuilder bb;
        bb.add(apply({r.x, r.y}).x, apply({r.x, r.y}).y);
        Point p2 = apply({r.right(), r.y}), p3 = apply({r.x, r.bottom()}),
              p4 = apply({r.right(), r.bottom()});
        bb.add(p2.x, p2.y);
        bb.add(p3.x, p3.y);
        bb.add(p4.x, p4.y);
        return bb.rect();
    }
};

// Colour transform: channel' = channel * multiplier + offset (offsets in 0..255 units). Values, never shared.
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    // A flat tint: every pixel takes this colour, alpha is kept.
    static ColorTransform tint(unsigned rgb, double amount = 1.0) {
        ColorTransform t;
        t.redMultiplier = t.greenMultiplier = t.blueMultiplier = 1 - amount;
        t.redOffset = ((rgb >> 16) & 0xFF) * amount;
        t.greenOffset = ((rgb >> 8) & 0xFF) * amount;
        t.blueOffset = (rgb & 0xFF) * amount;
        return t;
    }
    // Sets the colour (as a flat tint), the way a page assigns `color` to a transform.
    void setColor(unsigned rgb) { *this = tint(rgb, 1.0).withAlpha(alphaMultiplier, alphaOffset); }
    ColorTransform withAlpha(double mul, double off) const {
        ColorTransform t = *this;
        t.alphaMultiplier = mul;
        t.alphaOffset = off;
        return t;
    }
    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    // `outer` applied after this one.
    ColorTransform concat(const ColorTransform& outer) const {
        ColorTransform t;
        t.redMultiplier = redMultiplier * outer.redMultiplier;
        t.greenMultiplier = greenMultiplier * outer.greenMultiplier;
        t.blueMultiplier = blueMultiplier * outer.blueMultiplier;
        t.alphaMultiplier = alphaMultiplier * outer.alphaMultiplier;
        t.redOffset = redOffset * outer.redMultiplier + outer.redOffset;
        t.greenOffset = greenOffset * outer.greenMultiplier + outer.greenOffset;
        t.blueOffset = blueOffset * outer.blueMultiplier + outer.blueOffset;
        t.alphaOffset = alphaOffset * outer.alphaMultiplier + outer.alphaOffset;
        return t;
    }
};

}  // namespace rt
