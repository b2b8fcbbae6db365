/*
 * Builds the two-layer object that figures are drawn on and holds the drawing steps they share.
 * The order is create, then colour, then the start and end points, then a figure routine, which
 * hands its path to drawFigureLayers.
 */
#include "drawing/GraphObject.h"

#include "common/NameParts.h"

namespace textbook {

std::shared_ptr<GraphObject> GraphObject::create(const std::string& namePrefix) {
    auto obj = rt::make<GraphObject>();
    obj->penMc = rt::make<rt::Shape>();
    obj->contentMc = rt::make<rt::Shape>();
    obj->penMc->setName("penMc");
    obj->contentMc->setName("contentMc");
    // Child order is stacking order: the fill goes in second and so covers the inner half of the
    // outline, leaving 1.5 of its 3 units clear of an opaque fill.
    obj->addChild(obj->penMc);
    obj->addChild(obj->contentMc);
    obj->setName(stampedName(namePrefix));
    return obj;
}

void GraphObject::colour(unsigned outline, double outlineAlpha, unsigned fill, double fillAlphaValue) {
    penColor = outline;
    penAlpha = outlineAlpha;
    fillColor = fill;
    fillAlpha = fillAlphaValue;
    penMc->setMouseEnabled(false);
    contentMc->setMouseEnabled(false);
}

void forSquare(GraphObject& obj) {
    if (!obj.endX || !obj.endY) return;
    const double sx = obj.startX, sy = obj.startY, ex = *obj.endX, ey = *obj.endY;
    auto trace = [&](rt::Graphics& g) {
        g.moveTo(sx, sy);
        g.lineTo(sx, ey);
        g.lineTo(ex, ey);
        g.lineTo(ex, sy);
        g.lineTo(sx, sy);
    };
    drawFigureLayers(obj, trace);
}

void drawFigureLayers(GraphObject& obj, const std::function<void(rt::Graphics&)>& path) {
    rt::Graphics& outline = obj.penMc->graphics();
    // Clearing first lets a drag redraw the figure at each move without earlier sizes piling up.
    outline.clear();
    outline.lineStyle(kFigureLine, obj.penColor, 1);
    path(outline);
    obj.penMc->setAlpha(obj.penAlpha);
    rt::Graphics& fill = obj.contentMc->graphics();
    fill.clear();
    fill.beginFill(obj.fillColor, 1);
    path(fill);
    fill.endFill();
    obj.contentMc->setAlpha(obj.fillAlpha);
}

}  // namespace textbook
