/*
 * Turns the stage's mouse events into freehand strokes: a press opens a stroke clip, moves extend
 * it, and the release lets go of it. The pen holds its clips and its current stroke weakly, while
 * the drawing container owns the strokes, so a stroke removed from there stops being open. On a
 * move the cursor clip is placed first, because the test of the tip against the drawing area reads
 * where the clip now stands.
 */
#include "drawing/ColorPen.h"

#include "rt/DisplayObjectContainer.h"
#include "rt/Domain.h"
#include "rt/Sprite.h"
#include "rt/Stage.h"
#include "rt/Trace.h"

namespace textbook {

namespace {
constexpr const char* kBrushDown = "onBrushDown";
}  // namespace

ColorPen::ColorPen(const std::shared_ptr<rt::DisplayObject>& _pen,
                   const std::shared_ptr<rt::DisplayObjectContainer>& _drawStage,
                   const std::shared_ptr<rt::DisplayObject>& _hitStage)
    : penClip_(_pen), drawStage_(_drawStage), hitStage_(_hitStage) {
    rt::trace("creat new ColorPen");
    auto* pen = dynamic_cast<rt::DisplayObjectContainer*>(_pen.get());
    if (auto tip = pen ? pen->getChildByName("_tagMc") : nullptr)
        penTag_ = tip;
    else
        rt::trace("請新增一個畫筆觸碰點 (判斷是否超出作畫區) 在畫筆下一層 - penMc._tagMc (MovieClip)");
    if (!_pen || !_pen->stage()) {
        rt::trace("ColorPen: the pen clip is not on the stage; the pen does nothing");
        return;
    }
    // The pen's own move listener, whatever else listens for moves on the stage: a listener left there by
    // something else must not leave the pen without moves.
    listen(Slot::Down);
    listen(Slot::Up);
    listen(Slot::Move);
}

ColorPen::~ColorPen() {
    removePen();
}

// The slot's number indexes the types, the handlers and listeners_ alike, so both tables must keep
// the enum's order Down, Move, Up. The stage is looked up anew at each call: once the clip has
// left it, nothing is added.
void ColorPen::listen(Slot slot) {
    auto pen = penClip_.lock();
    rt::Stage* stage = pen ? pen->stage() : nullptr;
    if (!stage) return;
    static constexpr const char* types[] = {rt::ev::mouseDown, rt::ev::mouseMove, rt::ev::mouseUp};
    static constexpr void (ColorPen::*handlers[])(rt::Event&) = {&ColorPen::onDown, &ColorPen::onMove,
                                                                 &ColorPen::onUp};
    const auto i = static_cast<std::size_t>(slot);
    listeners_[i] = stage->addEventListener(
        types[i], life_, [this, handler = handlers[i]](rt::Event& e) { (this->*handler)(e); },
        {this, static_cast<std::uintptr_t>(i) + 1});
}

void ColorPen::setDrawStyle(unsigned _color, double _alpha, double _size, const std::string& _drawName) {
    drawColor_ = _color & 0xFFFFFF;
    drawAlpha_ = _alpha;
    // NaN fails the comparison and so gives 0 too.
    drawSizw_ = _size > 0 ? _size : 0;
    drawName_ = _drawName;
}

void ColorPen::removePen() {
    for (auto& l : listeners_) l.remove();
}

void ColorPen::stopPen(bool stop) {
    if (stop)
        listeners_[static_cast<std::size_t>(Slot::Down)].remove();
    else
        listen(Slot::Down);
}

std::shared_ptr<rt::Sprite> ColorPen::openStroke() const {
    auto stroke = newDrag_.lock();
    // A stroke that clearing or erasing took away is open no more.
    if (!stroke || stroke->parent() != drawStage_.lock().get()) return nullptr;
    return stroke;
}

// Without a tip or an area this is false, so moves then extend and open no stroke.
bool ColorPen::tipInside() const {
    auto tip = penTag_.lock();
    auto area = hitStage_.lock();
    return tip && area && tip->hitTestObject(*area);
}

void ColorPen::openStrokeAt(double x, double y) {
    auto container = drawStage_.lock();
    if (!container) return;
    auto stroke = rt::make<rt::Sprite>();
    stroke->setName(drawName_);
    stroke->graphics().lineStyle(drawSizw_, drawColor_, drawAlpha_);
    stroke->graphics().moveTo(x, y);
    oldx_ = x;
    oldy_ = y;
    container->addChild(stroke);
    // On a container that holds the pen clip itself, the stroke goes just below it.
    auto pen = penClip_.lock();
    if (pen && pen->parent() == container.get())
        container->setChildIndex(stroke.get(), container->getChildIndex(pen.get()));
    newDrag_ = stroke;
}

void ColorPen::onDown(rt::Event& e) {
    if (auto pen = penClip_.lock()) pen->setVisible(true);
    _isDrawing = true;
    auto container = drawStage_.lock();
    // A stroke is still open here when setIsDrawing(false) made the release return early; the next
    // move then joins its last point to the new one.
    if (!container || openStroke()) return;
    rt::Point p = container->globalToLocal(rt::stagePosition(e).value_or(rt::Point{}));
    openStrokeAt(p.x, p.y);
}

void ColorPen::onMove(rt::Event& e) {
    const rt::Point stagePos = rt::stagePosition(e).value_or(rt::Point{});
    auto pen = penClip_.lock();
    if (pen) {
        rt::Point p = pen->parent() ? pen->parent()->globalToLocal(stagePos) : stagePos;
        pen->setX(p.x);
        pen->setY(p.y);
    }
    if (!_isDrawing) return;
    if (pen && pen->parent()) {
        // Kept on the stack, apart from the pen: a listener may destroy the pen during the
        // dispatch, and after that no member may be touched.
        std::weak_ptr<int> alive = life_;
        rt::Event brushDown(kBrushDown, true);
        pen->parent()->dispatchEvent(brushDown);
        if (alive.expired()) return;  // a listener let the pen go
    }
    auto container = drawStage_.lock();
    if (!container) return;
    const rt::Point p = container->globalToLocal(stagePos);
    const bool inside = tipInside();
    auto stroke = openStroke();
    if (stroke && inside) {
        // A move to the same point adds no empty segment.
        if (p.x != oldx_ || p.y != oldy_) stroke->graphics().lineTo(p.x, p.y);
        oldx_ = p.x;
        oldy_ = p.y;
    }
    // With an area from x 0 to 100 and moves to 90, 120 and 80, the line reaches 90, the stroke is
    // let go at 120 and a new one starts at 80, so no line crosses the gap.
    if (!inside) newDrag_.reset();
    if (inside && !stroke) openStrokeAt(p.x, p.y);
}

void ColorPen::onUp(rt::Event&) {
    if (!_isDrawing) return;
    newDrag_.reset();
    _isDrawing = false;
    oldx_ = oldy_ = 0;
}

}  // namespace textbook
