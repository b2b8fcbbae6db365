#pragma once
// The drawing board's figures besides the rectangle (forSquare, GraphObject.h): a regular pentagon, an
// isosceles triangle, a circle and a five-pointed star, each drawn between a drawn object's start point S
// and end point E on both of its layers (the outline 3 units wide in `penColor`, the filled figure in
// `fillColor`), every call drawing afresh. Angles run from the x axis towards the y axis, which points down
// the page. Nothing is drawn before there is an end point.
#include <string>

namespace textbook {

class GraphObject;

// The figures of the shape chooser, in the order of its frames (`_nowShape` 1 to 5).
enum class Figure { Square = 1, Polygon, Triangl, Circle, Star };

// "square", "polygon", "triangl", "circle", "star": the figure, or none for another name.
bool figureOf(const std::string& drawStr, Figure& out);
// The letters a figure appends to `objkind`: "S", "P", "T", "C", "Star".
const char* objkindLetters(Figure f);

// The number of the pentagon's sides and the star's points, the star's inner radius as a part of its
// outer one, and the angle of the first vertex (fixed, so the figures never turn with the drag).
inline constexpr int SIDE = 5;
inline constexpr double APEX = 0.4;
inline constexpr double kFirstVertexAngle = 0.943488;

// Vertices k = 0..5 at kFirstVertexAngle + k·2π/5, at the distance |SE| from S (vertex 5 closes it).
void forPolygon(GraphObject& obj);
// S, E, (2·S.x − E.x, E.y), S: the apex at the press, a level base through the pointer.
void forTriangl(GraphObject& obj);
// Centre S, radius |SE|.
void forCircle(GraphObject& obj);
// Points i = 0..10 at kFirstVertexAngle + i·π/5, at |SE| for even i and APEX·|SE| for odd i.
void forStar(GraphObject& obj);
// The routine of that figure (forSquare for the rectangle).
void drawFigure(Figure f, GraphObject& obj);

}  // namespace textbook
