// The drawing board's shapes: the chooser's wiring, the shape gesture, the limit test against the drawing
// area, and dragging placed shapes about in the pointer tool.
#include <cmath>

#include "common/CursorClip.h"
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

const char* truth(bool b) {
    return b ? "true" : "false";
}
}  // namespace

// --- the shape button and the chooser ------------------------------------------------------------------

void DrawBoard::wireChooser() {
    shapes_.init(*_nowThis, required(),
                 {.listen = listenHook(),
                  .toolOn = [this] { return _nowTool == Tool::Graph; },
                  .chooseTool = [this](std::optional<rt::Point> at) { toolHandler(Tool::Graph, at); }});
}

// --- the shape gesture ---------------------------------------------------------------------------------

void DrawBoard::drawGraph(rt::Event& e) {
    const auto at = rt::stagePosition(e);
    if (!at) return;
    if (e.type() == rt::ev::mouseDown) {
        endGesture();  // a gesture whose release never came
        targetMc_ = createGraphMc();
        gestureFigure_ = Figure::Square;
        figureOf(shapes_.figureName(), gestureFigure_);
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
