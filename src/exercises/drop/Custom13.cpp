#include "exercises/drop/Custom13.h"

#include <algorithm>

#include "common/ChildScan.h"
#include "exercises/drop/DropPage.h"
#include "exercises/drop/EraserCursors.h"
#include "exercises/drop/ReturnHomeDrag.h"
#include "rt/MovieClip.h"
#include "rt/Player.h"
#include "rt/Stage.h"
#include "shell/ContentPage.h"

namespace textbook {

namespace {
// How much of a piece let go beyond the stage stays on it, in stage units along each side (all of the
// piece where it is smaller): enough to take hold of it again on a classroom board.
constexpr double kKeptOnStage = 40;

// How far a span from `from` to `to` must move for `keep` of it to lie within 0..`size`.
double shiftInto(double from, double to, double size) {
    const double keep = std::min(kKeptOnStage, to - from);
    if (to < keep) return keep - to;
    if (from > size - keep) return size - keep - from;
    return 0;
}

// A piece stays where it is let go on the stage. Let go beyond it (a window smaller than the screen, the
// pointer released outside), it moves in only as far as it must for part of it to be taken hold of again.
void keepWithinReach(rt::DisplayObject& piece, rt::Point letGo) {
    rt::Stage* stage = piece.stage();
    if (!stage) return;
    const double w = stage->stageWidth(), h = stage->stageHeight();
    if (letGo.x >= 0 && letGo.x <= w && letGo.y >= 0 && letGo.y <= h) return;
    const rt::Rect b = piece.getBounds(stage);
    if (b.isEmpty()) return;
    // Moved on the stage, then told in the coordinates the piece is placed in.
    rt::Point from{b.x, b.y}, to{b.x + shiftInto(b.x, b.right(), w), b.y + shiftInto(b.y, b.bottom(), h)};
    if (auto* parent = piece.parent()) {
        from = parent->globalToLocal(from);
        to = parent->globalToLocal(to);
    }
    piece.setX(piece.x() + to.x - from.x);
    piece.setY(piece.y() + to.y - from.y);
}
}  // namespace

void Custom13::init(const ActivityArgs&) {
    ContentPage& page = *_nowThis;
    starts_.clear();
    _nowItem.reset();

    auto cursor = required().clip("eraserCursor");
    cursor_ = CursorClip(cursor, eraser_cursor::arrangement());
    if (cursor) cursor->setVisible(false);

    // The hot spots are dead until the magnifier is on; a page without the panel never turns it on.
    magnifier_.init(page, required());
    if (page.getChildByName("bigMc")) {
        auto btn = required().child("btn_mag");
        hasGlass_ = required().child("mag") != nullptr;
        if (btn && hasGlass_) listen(*btn, rt::ev::mouseDown, [this](rt::Event& e) { changeMag(e); });
    }

    for (const auto& piece : clipsWithPrefix(page, "photo")) {
        makePiece(*piece, listenHook(), [this](rt::MovieClip& p, const rt::Event& e) { onItemDown(p, e); });
        starts_[piece.get()] = {piece, {piece->x(), piece->y()}, piece->scaleX(), piece->scaleY()};
    }

    if (auto clear = required().child("clearBtn"))
        listen(*clear, rt::ev::mouseDown, [this](rt::Event&) { _clear(); });
    if (auto mouse = required().child("btn_mouse"))
        listen(*mouse, rt::ev::mouseDown, [this](rt::Event&) { showMouse(); });

    // The eraser cursor lies above everything, the glass included.
    if (auto btn = page.getChildByName("eraserBtn"); btn && cursor) {
        listen(*btn, rt::ev::mouseDown, [this](rt::Event& e) { _eraser(e); });
        cursor->bringToTop();
    }

    // Plain stepping, traced "開啟" + name + "頁面，種類為" with nothing after it.
    stepping_.init(page, {});
}

void Custom13::onItemDown(rt::MovieClip& piece, const rt::Event& e) {
    if (magnifier_.isOn()) return;
    if (cursor_.isOn()) {
        sendBack(piece);
        return;
    }
    _nowItem = piece.weak_from_this();
    const rt::Point at = rt::stagePosition(e).value_or(rt::Point{});
    rt::Point p = piece.parent() ? piece.parent()->globalToLocal(at) : at;
    piece.setX(p.x);
    piece.setY(p.y);
    if (scale_ == Scale::NaturalWhileMoved) {
        piece.setScaleX(1);
        piece.setScaleY(1);
    }
    piece.startDrag(true);
    release_ = listen(*_nowThis, rt::ev::mouseUp, [this](rt::Event& e) { onItemUp(e); });
}

void Custom13::onItemUp(const rt::Event& e) {
    release_.remove();
    auto piece = _nowItem.lock();
    _nowItem.reset();
    if (!piece) return;
    stopDragOf(*piece);
    if (auto at = rt::stagePosition(e)) keepWithinReach(*piece, *at);
}

void Custom13::_eraser(const rt::Event& e) {
    if (cursor_.isOn()) return;
    // The magnifier ends with the glass, so that the next press on `btn_mag` turns it on again.
    if (hasGlass_) magnifier_.off();
    cursor_.on(rt::stagePosition(e).value_or(rt::Point{}));
}

void Custom13::changeMag(const rt::Event& e) {
    cursor_.off();
    if (magnifier_.isOn())
        magnifier_.off();
    else
        magnifier_.on(rt::stagePosition(e).value_or(rt::Point{}));
}

void Custom13::showMouse() {
    magnifier_.off();
    cursor_.off();
    if (rt::Player* player = rt::Player::current()) player->showPointer();
}

void Custom13::_clear() {
    for (const auto& piece : clipsWithPrefix(*_nowThis, "photo")) sendBack(*piece);
}

void Custom13::sendBack(rt::MovieClip& piece) {
    auto it = starts_.find(&piece);
    if (it == starts_.end() || it->second.piece.lock().get() != &piece) return;
    piece.setX(it->second.at.x);
    piece.setY(it->second.at.y);
    if (scale_ == Scale::NaturalWhileMoved) {
        piece.setScaleX(it->second.scaleX);
        piece.setScaleY(it->second.scaleY);
    }
}

void Custom13::exit() {
    if (auto cursor = cursor_.clip()) stopDragOf(*cursor);
    magnifier_.exit();
    stepping_.exit();
}

}  // namespace textbook
