/*
 * Runs a drop page whose slots remember which piece they hold. init records the slots and the
 * pieces' starting points; a press on a piece then goes to drag_, and its release comes to
 * onItemUp, which fills a fitting free slot or plays the wrong sound. The eraser cursor switches
 * the mode: while it is on, pieces cannot be picked up, and a press on a filled slot empties it
 * and shows its piece again. The piece name in a slot is the state that onItemUp, recoverImg and
 * clear share, and an empty name means the slot is free.
 */
#include "exercises/drop/Custom14.h"

#include "common/ChildScan.h"
#include "common/LibrarySounds.h"
#include "common/NameParts.h"
#include "exercises/drop/DropPage.h"
#include "exercises/drop/EraserCursors.h"
#include "rt/MovieClip.h"
#include "rt/Stage.h"
#include "shell/ContentPage.h"

namespace textbook {

void Custom14::init(const ActivityArgs&) {
    ContentPage& page = *_nowThis;
    slots_.clear();
    start_.clear();
    if (auto cursor = required().clip("eraserCursor")) {
        cursor->setVisible(false);
        cursor_ = CursorClip(cursor, eraser_cursor::custom14());
    }
    drag_.init(page,
               {.raise = ReturnHomeDrag::Raise::ToTop,
                .follow = ReturnHomeDrag::Follow::OffsetKept,
                .releaseOn = ReturnHomeDrag::ReleaseOn::HostPage},
               [this](rt::DisplayObject& piece) { onItemUp(piece); });

    for (const auto& clip : clipsWithPrefix(page, "")) {
        const std::string& name = clip->name();
        if (hasPrefix(name, "hit")) {
            clip->gotoAndStop(1);
            clip->setButtonMode(true);
            slots_.push_back({clip, {}});
        } else if (hasPrefix(name, "photo")) {
            // Its inner clips keep taking presses; a press on one of them reaches the piece's listener.
            clip->setButtonMode(true);
            // Taken before a drag can move the piece, so clear can put it back where the page had
            // it.
            start_[clip.get()] = {clip->x(), clip->y()};
            rt::MovieClip* piece = clip.get();
            listen(*clip, rt::ev::mouseDown, [this, piece](rt::Event&) { onItemDown(*piece); });
        }
    }
    // Listened for once the list is whole: the slots' records no longer move.
    for (Slot& slot : slots_)
        if (auto clip = slot.clip.lock())
            listen(*clip, rt::ev::mouseDown, [this, &slot](rt::Event&) { recoverImg(slot); });

    // Without its cursor the button has no mode to turn on.
    if (auto btn = required().child("eraserBtn"); btn && cursor_.clip())
        listen(*btn, rt::ev::mouseDown, [this](rt::Event& e) { onEraser(e); });
    if (auto btn = required().child("clearBtn"))
        listen(*btn, rt::ev::mouseDown, [this](rt::Event&) { clear(); });
    if (auto btn = required().child("btn_mouse"))
        listen(*btn, rt::ev::mouseDown, [this](rt::Event&) { changeMouse(); });
    stepping_.init(page, {.call = SubPageStepping::Call::Plain,
                          .trace = SubPageStepping::TraceForm::KindLabel,
                          .toolKind = {}});
}

void Custom14::onItemDown(rt::MovieClip& piece) {
    if (cursor_.isOn()) return;
    drag_.pickUp(piece);
}

void Custom14::onItemUp(rt::DisplayObject& piece) {
    // For "photo32" the key is "3" and the variant "2": it fits a slot named "hit3" and shows it
    // at frame 3, while "photo31" shows the same slot at frame 2.
    const std::string key = charAt(piece.name(), 5);
    const std::string variant = charAt(piece.name(), 6);
    // The registration point, a position on the page, taken as a stage position.
    const rt::Point at{piece.x(), piece.y()};
    // Goes backwards, so where several free slots with the right key lie under the point, the one
    // init found last is filled.
    for (auto it = slots_.rbegin(); it != slots_.rend(); ++it) {
        auto slot = it->clip.lock();
        if (!slot || !it->piece.empty()) continue;
        if (charAt(slot->name(), 3) != key) continue;
        if (!slot->stage() || !slot->getBounds(slot->stage()).contains(at.x, at.y)) continue;
        // The name is kept rather than a pointer; recoverImg finds the piece again through the
        // page.
        it->piece = piece.name();
        slot->gotoAndStop(variant == "2" ? 3 : 2);
        // drag_ still sends the hidden piece home after this returns, so recoverImg has only to
        // show it.
        piece.setVisible(false);
        playOneShot(*_nowThis, "sound_right", MissingEnding::Cancel);
        return;
    }
    // Also reached when the piece was let go over no slot at all, so a plain miss sounds wrong
    // too.
    playOneShot(*_nowThis, "sound_wrong", MissingEnding::Cancel);
}

void Custom14::recoverImg(Slot& slot) {
    if (!cursor_.isOn() || slot.piece.empty()) return;
    if (auto clip = slot.clip.lock()) clip->gotoAndStop(1);
    if (auto piece = _nowThis->getChildByName(slot.piece)) piece->setVisible(true);
    slot.piece.clear();
}

void Custom14::onEraser(rt::Event& e) {
    if (cursor_.isOn()) return;
    cursor_.on(rt::stagePosition(e).value_or(rt::Point{}));
}

void Custom14::changeMouse() {
    cursor_.off();
}

// Empties every slot in either mode and leaves the eraser on if it was on.
void Custom14::clear() {
    for (Slot& slot : slots_) {
        if (auto clip = slot.clip.lock()) clip->gotoAndStop(1);
        slot.piece.clear();
    }
    for (const auto& clip : clipsWithPrefix(*_nowThis, "photo")) {
        clip->setVisible(true);
        if (auto s = start_.find(clip.get()); s != start_.end()) {
            clip->setX(s->second.x);
            clip->setY(s->second.y);
        }
    }
}

void Custom14::exit() {
    if (auto cursor = cursor_.clip()) stopDragOf(*cursor);
    // drag_.exit() only stops hearing the release, so the piece's following has to be ended
    // separately.
    if (auto piece = drag_.dragged()) stopDragOf(*piece);
    drag_.exit();
    stepping_.exit();
}

}  // namespace textbook
