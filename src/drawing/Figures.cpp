/*
 * Draws one of five figures on a drawn object from its start and end points. A shape name becomes
 * a Figure through figureOf, and drawFigure sends that value to the matching routine. The routines
 * defined here read the two points through span, work out a path and pass it to drawFigureLayers,
 * which runs it for both layers. Nothing is remembered between calls, so the result depends on the
 * object's present points, colours and opacities alone.
 */
#include "drawing/Figures.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "drawing/GraphObject.h"

namespace textbook {

namespace {

struct Span {
    rt::Point s, e;
    double d = 0;
};

// Fails while either end coordinate is unset and leaves `out` untouched, so callers must return
// before reading it.
bool span(const GraphObject& obj, Span& out) {
    if (!obj.endX || !obj.endY) return false;
    out.s = {obj.startX, obj.startY};
    out.e = {*obj.endX, *obj.endY};
    out.d = std::sqrt((out.e.x - out.s.x) * (out.e.x - out.s.x) + (out.e.y - out.s.y) * (out.e.y - out.s.y));
    return true;
}

// With s = (10, 20), angle 0 and r = 5 this gives (15, 20); a growing angle moves the point
// towards larger y.
rt::Point polar(rt::Point s, double angle, double r) {
    return {s.x + r * std::cos(angle), s.y + r * std::sin(angle)};
}

// The closed path through `points`, as the outline and as the fill.
void drawPath(GraphObject& obj, const std::vector<rt::Point>& points) {
    // The lambda runs twice, once for each layer, so it must leave `points` unchanged; `points`
    // must also hold at least one entry, since front() is read unchecked.
    drawFigureLayers(obj, [&](rt::Graphics& g) {
        g.moveTo(points.front().x, points.front().y);
        for (std::size_t i = 1; i < points.size(); ++i) g.lineTo(points[i].x, points[i].y);
    });
}

}  // namespace

// `out` is written on a match only, so a caller can keep its earlier figure when the name is
// unknown.
bool figureOf(const std::string& drawStr, Figure& out) {
    static const std::pair<const char*, Figure> table[] = {{"square", Figure::Square},
                                                           {"polygon", Figure::Polygon},
                                                           {"triangl", Figure::Triangl},
                                                           {"circle", Figure::Circle},
                                                           {"star", Figure::Star}};
    for (const auto& [name, f] : table)
        if (drawStr == name) {
            out = f;
            return true;
        }
    return false;
}

const char* objkindLetters(Figure f) {
    switch (f) {
        case Figure::Square:
            return "S";
        case Figure::Polygon:
            return "P";
        case Figure::Triangl:
            return "T";
        case Figure::Circle:
            return "C";
        case Figure::Star:
            return "Star";
    }
    return "";
}

void forPolygon(GraphObject& obj) {
    Span sp;
    if (!span(obj, sp)) return;
    std::vector<rt::Point> points;
    // The bound is inclusive: six points for five sides, the last falling on the first, because
    // the outline is made of plain lines and needs its closing side drawn.
    for (int k = 0; k <= SIDE; ++k)
        points.push_back(polar(sp.s, kFirstVertexAngle + k * 2 * std::numbers::pi / SIDE, sp.d));
    drawPath(obj, points);
}

void forTriangl(GraphObject& obj) {
    Span sp;
    if (!span(obj, sp)) return;
    // With S = (100, 50) and E = (130, 90) the third corner is (70, 90), which is E mirrored
    // across the vertical line through S.
    drawPath(obj, {sp.s, sp.e, {2 * sp.s.x - sp.e.x, sp.e.y}, sp.s});
}

void forCircle(GraphObject& obj) {
    Span sp;
    if (!span(obj, sp)) return;
    drawFigureLayers(obj, [&](rt::Graphics& g) { g.drawCircle(sp.s.x, sp.s.y, sp.d); });
}

void forStar(GraphObject& obj) {
    Span sp;
    if (!span(obj, sp)) return;
    std::vector<rt::Point> points;
    // Eleven points, the last closing the star; with a distance of 50 the even ones lie 50 from S
    // and the odd ones 20.
    for (int i = 0; i <= 2 * SIDE; ++i)
        points.push_back(
            polar(sp.s, kFirstVertexAngle + i * std::numbers::pi / SIDE, i % 2 ? APEX * sp.d : sp.d));
    drawPath(obj, points);
}

void drawFigure(Figure f, GraphObject& obj) {
    switch (f) {
        case Figure::Square:
            forSquare(obj);
            return;
        case Figure::Polygon:
            forPolygon(obj);
            return;
        case Figure::Triangl:
            forTriangl(obj);
            return;
        case Figure::Circle:
            forCircle(obj);
            return;
        case Figure::Star:
            forStar(obj);
            return;
    }
}

}  // namespace textbook
