/*
 * Lets a piece fill any target and remembers which piece each target shows. At a release drag_
 * calls onStopDrag, which changes the target's frame, hides the piece and records it in shown_;
 * drag_ then takes the hidden piece home. Replacing and erasing read that record to bring the
 * right piece back, while clearing shows every piece and drops the whole record.
 */
#include "exercises/drop/Custom6.h"

#include "common/ChildScan.h"
#include "common/NameParts.h"
#include "exercises/drop/DropPage.h"
#include "exercises/drop/EraserCursors.h"
#include "rt/MovieClip.h"
#include "shell/ContentPage.h"

namespace textbook {

void Custom6::init(const ActivityArgs&) {
    ContentPage& page = *_nowThis;
    hitList_.clear();
    shown_.clear();
    drag_.init(page, {}, [this](rt::DisplayObject& piece) { onStopDrag(piece); });
    cursor_ = CursorClip(page.childAs<rt::MovieClip>("eraserCursor"), eraser_cursor::custom6());

    for (const auto& clip : clipsWithPrefix(page, "")) {
        const std::string& name = clip->name();
        if (hasPrefix(name, "hit")) {
            clip->takePressesAsWhole();
            clip->gotoAndStop(1);
            hitList_.push_back(clip);
            rt::MovieClip* target = clip.get();
            listen(*clip, rt::ev::mouseDown, [this, target](rt::Event&) { eraserDown(*target); });
        } else if (hasPrefix(name, "photo")) {
            makePiece(*clip, listenHook(), [this](rt::MovieClip& piece, const rt::Event&) { onDrag(piece); });
        } else if (hasPrefix(name, "ani")) {
            clip->gotoAndStop(1);
        } else if (name == "eraserCursor") {
            // Neither the cursor nor its artwork takes presses: they reach what lies under it.
            clip->setX(0);
            clip->setY(0);
            clip->setVisible(false);
            clip->takeNoPresses();
        }
    }

    if (auto clear = required().child("clearBtn"))
        listen(*clear, rt::ev::mouseDown, [this](rt::Event&) { _clear(); });

    // The eraser is optional, and its button is wired only when the cursor clip exists. The cursor
    // can lie on top of everything because it takes no presses.
    if (auto btn = page.getChildByName("eraserBtn")) {
        auto cursor = cursor_.clip();
        if (!cursor) {
            required().clip("eraserCursor");
            return;
        }
        listen(*btn, rt::ev::mouseDown, [this](rt::Event& e) { _eraser(e); });
        cursor->bringToTop();
    }
}

// Picking up a piece ends erasing, so the cursor and the piece do not both follow the pointer.
void Custom6::onDrag(rt::MovieClip& piece) {
    cursor_.off();
    drag_.pickUp(piece);
}

void Custom6::onStopDrag(rt::DisplayObject& piece) {
    // Frame 1 is the empty look, so numbers shift by one: photo3 shows frame 4 and needs a target
    // with at least four frames.
    const int n = decimalValue(tailAfter(piece.name(), "photo"));
    // The list starts with the topmost target, so walking it backwards gives the piece to the
    // lowest of several overlapping targets.
    for (auto it = hitList_.rbegin(); it != hitList_.rend(); ++it) {
        auto target = it->lock();
        if (!target || !piece.hitTestObject(*target)) continue;
        // A target that has no picture of this piece takes nothing.
        if (n < 1 || !hasFrame(*target, n + 1)) return;
        // The earlier piece must be fetched before shown_ is overwritten below, or it would stay
        // hidden.
        if (target->currentFrame() != 1)
            if (auto before = shown_[target.get()].lock()) before->setVisible(true);
        const std::string suffix = tailAfter(target->name(), "hit");
        if (auto ani = _nowThis->childAs<rt::MovieClip>("ani" + suffix)) ani->play();
        piece.setVisible(false);
        target->gotoAndStop(n + 1);
        shown_[target.get()] = piece.weak_from_this();
        goodSnd();
        return;
    }
}

void Custom6::_eraser(rt::Event& e) {
    if (cursor_.isOn()) {
        cursor_.off();
        return;
    }
    cursor_.on(rt::stagePosition(e).value_or(rt::Point{}));
}

// One press empties one target and leaves the eraser on, so the pupil can go on to the next.
void Custom6::eraserDown(rt::MovieClip& target) {
    if (!cursor_.isOn() || target.currentFrame() == 1) return;
    target.gotoAndStop(1);
    if (auto piece = shown_[&target].lock()) piece->setVisible(true);
    shown_.erase(&target);
}

void Custom6::_clear() {
    clearDropPage(*_nowThis);
    shown_.clear();
}

void Custom6::goodSnd() {
    _sound.play(*_nowThis, "sound_good");
}

void Custom6::stopMusic() {
    _sound.stop();
}

void Custom6::exit() {
    if (auto cursor = cursor_.clip()) stopDragOf(*cursor);
    _sound.stop();
    drag_.exit();
}

}  // namespace textbook
