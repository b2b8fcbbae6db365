// The drawing board's shapes: the shape button and its chooser, the shape gesture, the limit test against
// the drawing area, and dragging placed shapes about in the pointer tool.
#include <cmath>

#include "common/CursorClip.h"
#include "common/HoverFrames.h"
#include "drawing/DrawBoard.h"
#include "drawing/GraphObject.h"
#include "rt/MovieClip.h"
#include "rt/Player.h"
#include "rt/Stage.h"
#include "rt/Trace.h"
#include "shell/ContentPage.h"

namespace textbook {

namespace {
enum Key : std::uintptr_t { kObjectPress = 20, kObjectRelease };

const char* const kFigureButtons[] = {"btn_square", "btn_polygon", "btn_triangl", "btn_circle", "btn_star"};

const char* truth(bool b) {
    return b ? "true" : "false";
}

void pressAsWhole(rt::DisplayObject& obj) {
    if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(&obj)) c->setMouseChildren(false);
}
}  // namespace

// --- the shape button and the chooser ------------------------------------------------------------------

void DrawBoard::wireChooser() {
    auto chooser = std::dynamic_pointer_cast<rt::MovieClip>(child("shape_mc"));
    auto button = required().clip("shape_btn");
    shapeMc_ = chooser;
    shapeBtn_ = button;
    if (chooser) {
        chooser->setVisible(false);
        for (const char* name : kFigureButtons) {
            auto figure = required().child(*chooser, name);
            if (!figure) continue;
            const HoverFrames hover = hoverFrames();
            chooserConns_ += listen(*figure, rt::ev::mouseDown, [this](rt::Event& e) { graphHandler(e); });
            chooserConns_ += listen(*figure, rt::ev::mouseOver, hover.enter);
            chooserConns_ += listen(*figure, rt::ev::mouseOut, hover.leave);
            pressAsWhole(*figure);
        }
    }
    // Without the shape button the chooser cannot be opened: the board has no shapes.
    if (!button) return;
    pressAsWhole(*button);
    chooserConns_ += listen(*button, rt::ev::mouseUp, [this](rt::Event& e) { onShapeUp(e); });
    chooserConns_ += listen(*button, rt::ev::mouseOver, [this](rt::Event&) { onShapeOver(); });
    chooserConns_ += listen(*button, rt::ev::mouseOut, [this](rt::Event&) { onShapeOut(); });
    chooserConns_ += listen(*button, rt::ev::mouseDown, [this](rt::Event&) { onShapeDown(); });
    button->setButtonMode(true);
}

void DrawBoard::showShapeFrame(int frame) {
    auto button = shapeBtn_.lock();
    if (!button) return;
    button->gotoAndStop(frame);
    // The button's frames may carry their own instance of the figure picture.
    if (auto picture = button->childAs<rt::MovieClip>("shape")) picture->gotoAndStop(_nowShape);
}

void DrawBoard::onShapeOver() {
    showShapeFrame(2);
}

void DrawBoard::onShapeOut() {
    showShapeFrame(1);
}

void DrawBoard::onShapeDown() {
    showShapeFrame(3);
}

void DrawBoard::onShapeUp(rt::Event& e) {
    showShapeFrame(1);
    if (_nowTool != Tool::Graph) {
        toolHandler(Tool::Graph, rt::stagePosition(e));
        return;
    }
    if (auto chooser = shapeMc_.lock()) chooser->setVisible(!chooser->visible());
}

void DrawBoard::graphHandler(rt::Event& e) {
    const rt::DisplayObject* button = e.currentObject();
    if (!button) return;
    const auto cut = button->name().find('_');
    drawStr = cut == std::string::npos ? std::string() : button->name().substr(cut + 1);
    if (auto chooser = shapeMc_.lock()) chooser->setVisible(false);
    toolHandler(Tool::Graph, rt::stagePosition(e));
    Figure f;
    if (figureOf(drawStr, f)) _nowShape = static_cast<int>(f);
    if (auto btn = shapeBtn_.lock())
        if (auto picture = btn->childAs<rt::MovieClip>("shape")) picture->gotoAndStop(_nowShape);
}

// --- the shape gesture ---------------------------------------------------------------------------------

void DrawBoard::drawGraph(rt::Event& e) {
    const auto at = rt::stagePosition(e);
    if (!at) return;
    if (e.type() == rt::ev::mouseDown) {
        endGesture();  // a gesture whose release never came
        targetMc_ = createGraphMc();
        gestureFigure_ = Figure::Square;
        figureOf(drawStr, gestureFigure_);
        targetMc_->objkind += objkindLetters(gestureFigure_);
        // The object's position is the pointer's page position, although it lies in the print area; its
        // start point is the pointer in its own coordinates, so the figure shows under the pointer.
        targetMc_->setX(at->x);
        targetMc_->setY(at->y);
        const rt::Point start = targetMc_->globalToLocal(*at);
        targetMc_->startX = start.x;
        targetMc_->startY = start.y;
        rt::Stage* stage = _nowThis->stage();
        if (!stage) return;
        auto handler = [this](rt::Event& ev) { drawGraph(ev); };
        gestureMove_ = listen(*stage, rt::ev::mouseMove, handler);
        gestureUp_ = listen(*stage, rt::ev::mouseUp, handler);
        return;
    }
    if (!targetMc_) return;
    if (e.type() == rt::ev::mouseMove) {
        const rt::Point end = targetMc_->globalToLocal(*at);
        targetMc_->endX = end.x;
        targetMc_->endY = end.y;
        rt::trace(rt::formatNumber(end.x) + "&&" + rt::formatNumber(targetMc_->startX));
        isReverseX = end.x < targetMc_->startX;
        isReverseY = end.y < targetMc_->startY;
        drawFigure(gestureFigure_, *targetMc_);
        if (rt::Player* player = rt::Player::current()) player->updateAfterEvent();
        return;
    }
    if (e.type() == rt::ev::mouseUp) {
        auto obj = targetMc_;
        gestureMove_.remove();
        gestureUp_.remove();
        if (frameTestPasses()) testLimit(*obj);
        // Wired also when the limit test has just removed it, as the object may come back (a failed print).
        listen(*obj, rt::ev::mouseDown, [this](rt::Event& ev) { onImageDown(ev); }, {this, kObjectPress});
    }
}

void DrawBoard::endGesture() {
    gestureMove_.remove();
    gestureUp_.remove();
}

// --- the limit test ------------------------------------------------------------------------------------

bool DrawBoard::testLimit(rt::DisplayObject& obj) {
    const auto* graph = dynamic_cast<const GraphObject*>(&obj);
    // A shape's position is already the page position of its start point; a sticker's is in the print
    // area's own coordinates, which the limits (page coordinates) would otherwise misread near the
    // area's top and left, leaving a sticker that lies wholly inside out of the print.
    rt::Point at{obj.x(), obj.y()};
    if (!graph && obj.parent()) at = _nowThis->globalToLocal(obj.parent()->localToGlobal(at));
    const double x = at.x, y = at.y, w = obj.width(), h = obj.height();
    const std::string kind = graph ? graph->objkind : std::string();
    // Drawn leftwards or upwards by the object's own points; without an end point rightwards and down.
    const bool leftwards = graph && graph->endX && *graph->endX < graph->startX;
    const bool upwards = graph && graph->endY && *graph->endY < graph->startY;
    double left = x - w / 2, right = x + w / 2, top = y - h / 2, bottom = y + h / 2;
    if (kind == "graphS" || kind == "graphT") {
        top = upwards ? y - h : y;
        bottom = upwards ? y : y + h;
        if (kind == "graphT" && upwards) rt::trace("T REVERSE");
    }
    if (kind == "graphS") {
        left = leftwards ? x - w : x;
        right = leftwards ? x : x + w;
    }
    const bool up = whole(top)<upLimit, down = whole(bottom)> buttomLimit,
               l = whole(left)<leftLimit, r = whole(right)> rightLimit;
    rt::trace(std::string("up:") + truth(up));
    rt::trace(std::string("buttom") + truth(down));
    rt::trace(std::string("left") + truth(l));
    rt::trace(std::string("right") + truth(r));
    if (!(up || down || l || r)) return false;
    auto area = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(printArea());
    if (!area || obj.parent() != area.get()) return false;
    area->removeChild(&obj);
    return true;
}

// --- dragging placed shapes ----------------------------------------------------------------------------

void DrawBoard::onImageDown(rt::Event& e) {
    if (_nowTool != Tool::Mouse) return;
    auto* obj = dynamic_cast<GraphObject*>(e.currentObject());
    auto area = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(printArea());
    if (!obj || !area || obj->parent() != area.get()) return;
    _nowMc = obj->weak_from_this();
    obj->bringToTop();
    const double X = whole(area->x()), W = whole(area->width()), H = whole(area->height());
    const double w = obj->width(), h = obj->height();
    rt::Rect bounds;
    const std::string& kind = obj->objkind;
    if (kind == "graphC" || kind == "graphStar" || kind == "graphP")
        bounds = {X + w / 2 + 5, h / 2 + 35, W - w - 5, H - h - 5};
    else if (kind == "graphS")
        bounds = {X + 5, 30, W - w - 5, H - h - 5};
    else if (kind == "graphT")
        bounds = {X + w / 2 + 5, 30, W - w - 5, H - h - 5};
    else
        return;  // an object of no known figure does not move
    // Bounds wider or taller than the board come out with a negative width or height; the runtime turns
    // such a rectangle around (its far edge becomes its near edge), so the object stays within it.
    obj->startDrag(false, bounds);
    objectRelease_ =
        listen(*_nowThis, rt::ev::mouseUp, [this](rt::Event&) { onImageUp(); }, {this, kObjectRelease});
}

void DrawBoard::onImageUp() {
    objectRelease_.remove();
    auto obj = _nowMc.lock();
    _nowMc.reset();
    if (!obj) return;
    stopDragOf(*obj);
}

}  // namespace textbook
