#pragma once
// A drawn object: a container with an outline layer `penMc` under a fill layer `contentMc`, used for the
// drawing board's shapes and every board's eraser rectangle. The layers draw but never take the pointer,
// so a press on a drawn object names the object itself.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "rt/Shape.h"
#include "rt/Sprite.h"

namespace textbook {

class GraphObject : public rt::Sprite {
  public:
    // newGraphF: the container and its two layers, objkind "graph", named `namePrefix` and the time in
    // milliseconds; no colour, added nowhere.
    static std::shared_ptr<GraphObject> create(const std::string& namePrefix);

    // Sets the four colours and stops the layers from taking the pointer (what every maker does).
    void colour(unsigned outline, double outlineAlpha, unsigned fill, double fillAlpha);

    std::shared_ptr<rt::Shape> penMc;
    std::shared_ptr<rt::Shape> contentMc;
    // "graph", then the figure's letters: "S" rectangle, "P" pentagon, "T" triangle, "C" circle, "Star".
    std::string objkind = "graph";
    unsigned penColor = 0;
    double penAlpha = 1;
    unsigned fillColor = 0;
    double fillAlpha = 1;
    // In the object's own coordinates; the end point is unset until the first move.
    double startX = 0, startY = 0;
    std::optional<double> endX, endY;
};

// The width of every figure's outline.
inline constexpr double kFigureLine = 3;

// Clears both layers and draws `path` on them: as the outline, a line kFigureLine wide in `penColor`, and as
// the filled figure in `fillColor`; each layer then shows at its own opacity.
void drawFigureLayers(GraphObject& obj, const std::function<void(rt::Graphics&)>& path);

// Draws the axis-parallel rectangle between the object's start and end points: the outline in `penColor`
// and the fill in `fillColor`, each layer at its own opacity. The corners come in one order whatever the
// drag's direction. Nothing is drawn before there is an end point.
void forSquare(GraphObject& obj);

}  // namespace textbook
