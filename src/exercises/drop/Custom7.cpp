/*
 * Judges a dropped piece by the tag clip it touches, but shows the result on a separate zone clip
 * with the same key. onStopDrag goes from piece to tag to zone, and clearHit goes back from zone
 * to piece, both by putting another prefix before the shared key. Solved state is held only in the
 * clips, as a zone on frame 2 and a hidden piece. eraser_ holds the mode: it gates clearHit, ends
 * at a pick-up or a clear, and tells the stepping which tool is in use.
 */
#include "exercises/drop/Custom7.h"

#include "common/ChildScan.h"
#include "common/LibrarySounds.h"
#include "common/NameParts.h"
#include "exercises/drop/DropPage.h"
#include "exercises/drop/EraserCursors.h"
#include "rt/AudioEngine.h"
#include "rt/MovieClip.h"
#include "shell/ContentPage.h"

namespace textbook {

void Custom7::init(const ActivityArgs&) {
    ContentPage& page = *_nowThis;
    zones_.clear();
    tags_.clear();
    drag_.init(page,
               {.raise = ReturnHomeDrag::Raise::No,
                .follow = ReturnHomeDrag::Follow::OffsetKept,
                .releaseOn = ReturnHomeDrag::ReleaseOn::Piece},
               [this](rt::DisplayObject& piece) { onStopDrag(piece); });

    for (const auto& clip : clipsWithPrefix(page, "")) {
        const std::string& name = clip->name();
        if (hasPrefix(name, "hit")) {
            clip->setMouseEnabled(false);
            clip->gotoAndStop(1);
            zones_.push_back(clip);
        } else if (hasPrefix(name, "tag")) {
            tags_.push_back(clip);
        } else if (hasPrefix(name, "photo")) {
            makePiece(*clip, listenHook(), [this](rt::MovieClip& piece, const rt::Event&) { onDrag(piece); });
            clip->setVisible(true);
        }
    }

    StickerFactory::Settings s;
    s.sourcePrefix = "stick";
    s.number = StickerFactory::Number::Rest;
    s.cursor = StickerFactory::Cursor::Hand;
    s.redrag.allowed = [] { return true; };  // in any mode
    s.redrag.raise = StickerFactory::Raise::No;
    stickers_.init(page, std::move(s));
    stickers_.wireSources(page);

    if (auto btn = required().child("clearBtn"))
        listen(*btn, rt::ev::mouseDown, [this](rt::Event&) { _clear(); });
    if (auto btn = page.getChildByName("eraserBtn")) {
        if (auto cursor = required().clip("eraserCursor")) {
            cursor_ = CursorClip(cursor, eraser_cursor::custom7());
            listen(*btn, rt::ev::mouseDown, [this](rt::Event& e) { eraserDown(e); });
        }
    }
    // The tool kind is a callback, so it gives the value of eraser_ at the moment it is called,
    // not the one at init.
    stepping_.init(page, {.call = SubPageStepping::Call::WithToolKind,
                          .trace = SubPageStepping::TraceForm::WithKind,
                          .toolKind = [this] { return eraser_ ? ToolKind::Eraser : ToolKind::None; }});
}

void Custom7::onDrag(rt::MovieClip& piece) {
    if (eraser_) endEraser();
    drag_.pickUp(piece);
}

void Custom7::onStopDrag(rt::DisplayObject& piece) {
    const std::string key = tailAfter(piece.name(), "photo");
    // Only the first tag hit is judged, counting from the lowest: photo2 over both tag1 and tag2
    // is right or wrong by whichever lies lower on the page.
    for (auto it = tags_.rbegin(); it != tags_.rend(); ++it) {
        auto tag = it->lock();
        if (!tag || !piece.hitTestObject(*tag)) continue;
        if (tailAfter(tag->name(), "tag") == key) {
            // The answer zone shows the piece; a tag without its zone changes nothing but the sound.
            if (auto zone = _nowThis->childAs<rt::MovieClip>("hit" + key)) zone->gotoAndStop(2);
            piece.setVisible(false);
            playOneShot(*_nowThis, "sound_ans", MissingEnding::Paste);
        } else {
            playOneShot(*_nowThis, "sound_wrong", MissingEnding::Paste);
        }
        return;
    }
}

// Pressing the button again does not end the mode; it starts the cursor anew at that press. An
// event without a stage position leaves the cursor where it stands.
void Custom7::eraserDown(rt::Event& e) {
    eraser_ = true;
    auto cursor = cursor_.clip();
    if (!cursor) return;
    cursor_.on(rt::stagePosition(e).value_or(rt::Point{cursor->x(), cursor->y()}));
    // The page listener is added once and stays after the mode ends, which is why clearHit checks
    // eraser_ itself.
    if (!clearHit_.active())
        clearHit_ = listen(*_nowThis, rt::ev::mouseUp, [this](rt::Event&) { clearHit(); });
}

void Custom7::endEraser() {
    eraser_ = false;
    cursor_.off();
}

// The cursor clip's own area is tested, not the pointer's position. Emptying hit4 shows photo4
// again, which drag_ had already taken home when it was placed.
void Custom7::clearHit() {
    auto cursor = cursor_.clip();
    if (!eraser_ || !cursor) return;
    for (auto it = zones_.rbegin(); it != zones_.rend(); ++it) {
        auto zone = it->lock();
        if (!zone || !cursor->hitTestObject(*zone)) continue;
        // The first zone under the cursor ends the walk, filled or not.
        zone->gotoAndStop(1);
        if (auto piece = _nowThis->getChildByName("photo" + tailAfter(zone->name(), "hit")))
            piece->setVisible(true);
        return;
    }
}

// Pieces are only shown, not moved, because their release has already sent them home.
void Custom7::_clear() {
    if (eraser_) endEraser();
    for (const auto& clip : clipsWithPrefix(*_nowThis, "")) {
        if (hasPrefix(clip->name(), "hit"))
            clip->gotoAndStop(1);
        else if (hasPrefix(clip->name(), "photo"))
            clip->setVisible(true);
    }
    StickerFactory::removeStickers(*_nowThis);
}

void Custom7::stopMusic() {
    rt::stopAllSounds();
}

void Custom7::exit() {
    drag_.exit();
    stickers_.exit();
    stepping_.exit();
}

}  // namespace textbook
