#include "exercises/marker/Custom9.h"

#include "common/ChildScan.h"
#include "common/NameParts.h"
#include "drawing/ColorPen.h"
#include "exercises/marker/MarkerBounds.h"
#include "rt/Player.h"
#include "rt/Sprite.h"
#include "rt/Stage.h"
#include "rt/Trace.h"
#include "shell/ContentPage.h"

namespace textbook {

namespace {
constexpr double kTrailWidth = 5;
constexpr double kSwatchSide = 25;
constexpr std::uintptr_t kMarkerUp = 1, kMarkerMove = 2;

const char* toolValue(Custom9::Tool tool) {
    return tool == Custom9::Tool::Brush ? "brush" : "mouse";
}
}  // namespace

Custom9::Custom9(ContentPage& host) : ActivityComponent(host) {}

Custom9::~Custom9() = default;

std::shared_ptr<rt::DisplayObject> Custom9::marker() const {
    return _nowThis->getChildByName("mc_drag");
}

void Custom9::init(const ActivityArgs&) {
    _nowTool = Tool::Mouse;
    if (auto m = marker()) {
        listen(*m, rt::ev::mouseDown, [this](rt::Event&) { onDragDown(); });
        m->takePressesAsWhole();
        m->setButtonMode(true);
        _orix = m->x();
        _oriy = m->y();
    }
    if (auto brush = _nowThis->getChildByName("brushBtn")) {
        listen(*brush, rt::ev::mouseDown, [this](rt::Event& e) { onBrushDown(e); });
        // The brush draws with the pen cursor over the drawing area.
        for (const char* name : {"penCursor", "hitMc"}) required().child(name);
    }
    if (auto cursor = _nowThis->getChildByName("penCursor")) {
        penCursor_ = CursorClip(cursor, {.park = {-100.0, -100.0}});
        cursor->setVisible(false);
    }
    if (rt::Stage* stage = _nowThis->stage())
        listen(*stage, rt::ev::mouseUp, [this](rt::Event&) { onStageUp(); });
    if (auto good = required().child("goodBtn"))
        listen(*good, rt::ev::mouseDown, [this](rt::Event&) { goodSnd(); });
    if (auto clear = required().child("clearBtn"))
        listen(*clear, rt::ev::mouseDown, [this](rt::Event&) { _clear(); });
}

// --- the tool switch -----------------------------------------------------------------------------------

void Custom9::toolHandler(Tool tool, std::optional<rt::Point> at) {
    stopTool();
    _nowTool = tool;
    auto cursor = penCursor_.clip();
    if (cursor) {
        cursor->setVisible(false);
        cursor->stopDrag();
    }
    rt::trace(std::string("_nowTool:") + toolValue(tool));
    if (tool != Tool::Brush) return;
    rt::trace("!!1231231!");
    if (!cursor) return;
    rt::Point where = at.value_or(rt::Point{});
    if (!at)
        if (rt::Player* player = rt::Player::current()) where = {player->mouseX(), player->mouseY()};
    auto page = std::static_pointer_cast<rt::DisplayObjectContainer>(_nowThis->shared_from_this());
    pen = std::make_shared<ColorPen>(cursor, page, _nowThis->getChildByName("hitMc"));
    detectPen();
    pen->setDrawStyle(_nowColor, 1, _brushSize, "dmc");
    penCursor_.on(where);
}

void Custom9::stopTool() {
    rt::trace("stopTOOL");
    if (_nowTool != Tool::Brush) return;
    penCursor_.off();
    if (pen) pen->removePen();
}

void Custom9::detectPen() {
    for (const auto& child : childrenTopDown(*_nowThis)) {
        if (child->name() != "penCursor") continue;
        child->setVisible(false);
        auto* cursor = dynamic_cast<rt::DisplayObjectContainer*>(child.get());
        if (auto mark = cursor ? required().childAs<rt::Sprite>(*cursor, "clrMark") : nullptr) {
            auto& g = mark->graphics();
            g.clear();
            g.beginFill(_nowColor, 1);
            g.drawRect(0, 0, kSwatchSide, kSwatchSide);
            g.endFill();
        }
    }
}

void Custom9::onBrushDown(rt::Event& e) {
    // The button is not a toggle: the brush ends only through the marker, praise or clearing.
    if (_nowTool == Tool::Brush) return;
    toolHandler(Tool::Brush, rt::stagePosition(e));
}

// --- the marker and its trail ----------------------------------------------------------------------------

void Custom9::onDragDown() {
    // The pen goes before this press reaches the stage, so the press draws nothing.
    toolHandler(Tool::Mouse);
    auto m = marker();
    if (!m) return;
    markerUp_ = listen(*m, rt::ev::mouseUp, [this](rt::Event&) { onDragUp(); }, {this, kMarkerUp});
    markerMove_ = listen(*m, rt::ev::mouseMove, [this](rt::Event&) { onMove(); }, {this, kMarkerMove});
    m->startDrag(false, kMarkerBounds);
    isDraw = true;
    startX = m->x();
    startY = m->y();
    auto trail = rt::make<rt::Sprite>();
    trail->setName(stampedName("immage"));
    // The whole trail of one drag is one path in one style, begun at the marker.
    trail->graphics().lineStyle(kTrailWidth, _nowColor, 1);
    trail->graphics().moveTo(startX, startY);
    _nowThis->addChild(trail);
    m->bringToTop();
    rect = trail;
}

void Custom9::onMove() {
    auto m = marker();
    if (isDraw && m) {
        rt::trace("move");
        if (auto trail = rect.lock()) trail->graphics().lineTo(m->x(), m->y());
        startX = m->x();
        startY = m->y();
    }
    // The marker and its trail follow the pointer between frames.
    if (rt::Player* player = rt::Player::current()) player->updateAfterEvent();
}

void Custom9::onDragUp() {
    toolHandler(Tool::Mouse);
    // The release counts where the marker was let go, even when the pointer had left it (beyond the
    // bounds), so the trail reaches the marker.
    if (auto m = marker(); m && isDraw && (m->x() != startX || m->y() != startY))
        if (auto trail = rect.lock()) trail->graphics().lineTo(m->x(), m->y());
    isDraw = false;
    markerUp_.remove();
    markerMove_.remove();
    if (auto m = marker()) m->stopDrag();
}

void Custom9::onStageUp() {
    if (auto m = marker()) m->stopDrag();
}

// --- praise and clearing -----------------------------------------------------------------------------------

void Custom9::goodSnd() {
    toolHandler(Tool::Mouse);
    _goodCh.play(*_nowThis, "sound_good");
}

void Custom9::_clear() {
    toolHandler(Tool::Mouse);
    if (auto m = marker()) {
        m->stopDrag();
        m->setX(_orix);
        m->setY(_oriy);
    }
    std::vector<std::shared_ptr<rt::DisplayObject>> drawn;
    for (const auto& child : childrenTopDown(*_nowThis))
        if (dynamic_cast<rt::Sprite*>(child.get()) &&
            (hasPrefix(child->name(), "immage") || hasPrefix(child->name(), "dmc")))
            drawn.push_back(child);
    for (const auto& child : drawn) _nowThis->removeChild(child.get());
}

// --- pause and teardown --------------------------------------------------------------------------------

void Custom9::stopMusic() {
    // A praise cut off by the pause does not come back.
    _goodCh.stop();
}

void Custom9::continueMusic() {}

void Custom9::endOwnDrag() const {
    rt::Player* player = rt::Player::current();
    if (!player) return;
    rt::DisplayObject* dragged = player->dragTarget();
    auto m = marker();
    if (dragged && (dragged == m.get() || dragged == penCursor_.clip().get())) player->stopDrag();
}

void Custom9::exit() {
    _goodCh.stop();
    // Every listener of this page's marker, buttons and stage ends with the component (close()); the drag
    // and the pen end here, so that nothing moves or draws after the page has left.
    endOwnDrag();
    if (pen) pen->removePen();
}

}  // namespace textbook
