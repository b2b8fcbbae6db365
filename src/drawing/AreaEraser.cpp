#include "drawing/AreaEraser.h"

#include "common/ChildScan.h"
#include "drawing/GraphObject.h"
#include "drawing/HitTest2.h"
#include "drawing/PlacedObject.h"
#include "rt/Player.h"
#include "rt/Stage.h"

namespace textbook {

namespace {
constexpr unsigned kOutline = 0x999999, kFill = 0x000000;
constexpr double kFillAlpha = 0.2;
// The opacity of a placed object while the rectangle touches it.
constexpr double kFaded = 0.2;
}  // namespace

AreaEraser::AreaEraser(Board board) : board_(std::move(board)) {}

AreaEraser::~AreaEraser() {
    moves_.remove();
    release_.remove();
}

void AreaEraser::drawEraser(rt::Event& e) {
    if (e.type() == rt::ev::mouseDown)
        press(e);
    else if (e.type() == rt::ev::mouseMove)
        move(e);
    else if (e.type() == rt::ev::mouseUp)
        release();
}

void AreaEraser::createEraserMc() {
    targetMc_ = GraphObject::create(board_.prefix);
    targetMc_->colour(kOutline, 1, kFill, kFillAlpha);
    board_.host->addChild(targetMc_);
}

void AreaEraser::press(const rt::Event& e) {
    rt::Stage* stage = board_.host ? board_.host->stage() : nullptr;
    // Without a stage no move or release would come: no rectangle is made, so none is left behind.
    if (!stage) return;
    endGesture();  // a gesture whose release never came
    createEraserMc();
    targetMc_->objkind += "S";
    const rt::Point at = rt::stagePosition(e).value_or(rt::Point{});
    const rt::Point onPage = board_.host->globalToLocal(at);
    targetMc_->setX(onPage.x);
    targetMc_->setY(onPage.y);
    const rt::Point start = targetMc_->globalToLocal(at);
    targetMc_->startX = start.x;
    targetMc_->startY = start.y;
    auto handler = [this](rt::Event& ev) { drawEraser(ev); };
    moves_ = board_.listen(*stage, rt::ev::mouseMove, handler, {});
    release_ = board_.listen(*stage, rt::ev::mouseUp, handler, {});
}

void AreaEraser::move(const rt::Event& e) {
    if (!targetMc_) return;
    const rt::Point end = targetMc_->globalToLocal(rt::stagePosition(e).value_or(rt::Point{}));
    targetMc_->endX = end.x;
    targetMc_->endY = end.y;
    forSquare(*targetMc_);
    // The rectangle follows the pointer between frames.
    if (rt::Stage* stage = targetMc_->stage()) stage->player().updateAfterEvent();
    if (board_.frameTest()) detectGraph();
}

void AreaEraser::release() {
    if (!targetMc_) return;
    if (board_.frameTest()) removeGraph();
    // Whatever the frame test said, the rectangle goes with its gesture.
    endGesture();
}

void AreaEraser::endGesture() {
    moves_.remove();
    release_.remove();
    coverage_.clear();
    if (!targetMc_) return;
    if (auto* parent = targetMc_->parent()) parent->removeChild(targetMc_.get());
    targetMc_.reset();
}

void AreaEraser::detectGraph() {
    rt::DisplayObjectContainer* surface = board_.surface();
    if (!surface || !targetMc_) return;
    for (const auto& child : placedObjects(*surface)) {
        if (child == targetMc_) continue;
        const double alpha = coverage_.touches(*targetMc_, *child) ? kFaded : 1;
        // Only a real change marks the object changed, so untouched objects keep their kept picture.
        if (child->alpha() != alpha) child->setAlpha(alpha);
    }
}

void AreaEraser::removeGraph() {
    rt::DisplayObjectContainer* surface = board_.surface();
    if (!surface || !targetMc_) return;
    std::vector<std::shared_ptr<rt::DisplayObject>> touched;
    for (const auto& child : childrenTopDown(*surface))
        if (coverage_.touches(*targetMc_, *child) && isPlacedObject(child->name()) && child != targetMc_)
            touched.push_back(child);
    for (const auto& child : touched) surface->removeChild(child.get());
}

}  // namespace textbook
