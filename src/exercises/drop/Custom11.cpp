/*
 * Sets up the drop page and judges each release. init sorts the page's clips by name prefix; a
 * press on a piece goes through onDrag to drag_, which calls onStopDrag at the release. The first
 * target in number order that the piece touches settles the outcome, and touching none is silent.
 */
#include "exercises/drop/Custom11.h"

#include <string>

#include "common/ChildScan.h"
#include "common/NameParts.h"
#include "exercises/drop/DropPage.h"
#include "rt/MovieClip.h"
#include "shell/ContentPage.h"

namespace textbook {

void Custom11::init(const ActivityArgs&) {
    ContentPage& page = *_nowThis;
    // Empty settings mean the defaults: home kept on a repeated press, no raising, pointer offset
    // kept, release heard on the page.
    drag_.init(page, {}, [this](rt::DisplayObject& piece) { onStopDrag(piece); });
    for (const auto& clip : clipsWithPrefix(page, "")) {
        const std::string& name = clip->name();
        if (hasPrefix(name, "hit")) {
            clip->setMouseEnabled(false);
            clip->gotoAndStop(1);
        } else if (hasPrefix(name, "photo")) {
            makePiece(*clip, listenHook(), [this](rt::MovieClip& piece, const rt::Event&) { onDrag(piece); });
        } else if (hasPrefix(name, "ani")) {
            clip->gotoAndStop(1);
        }
    }
    // Only traces missing targets; the results are dropped because onStopDrag looks each target up
    // again.
    for (int n = 1; n <= TARGETS; ++n) required().clip("hit" + std::to_string(n));
    if (auto clear = required().child("clearBtn"))
        listen(*clear, rt::ev::mouseDown, [this](rt::Event&) { _clear(); });
}

void Custom11::onDrag(rt::MovieClip& piece) {
    drag_.pickUp(piece);
}

void Custom11::onStopDrag(rt::DisplayObject& piece) {
    // Names are compared as text: "photo01" or "photo6" is right nowhere.
    const std::string number = tailAfter(piece.name(), "photo");
    for (int n = 1; n <= TARGETS; ++n) {
        auto target = _nowThis->childAs<rt::MovieClip>("hit" + std::to_string(n));
        if (!target || !piece.hitTestObject(*target)) continue;
        // The first touched target decides: "photo3" lying over both hit2 and hit3 is judged at
        // hit2 and is wrong.
        if (number != std::to_string(n)) {
            badSnd();
            return;
        }
        // A target that has no picture of its piece takes nothing.
        if (!hasFrame(*target, n + 1)) return;
        // Frame 1 is the empty target, so hit3 shows its piece at frame 4.
        target->gotoAndStop(n + 1);
        piece.setVisible(false);
        goodSnd();
        return;
    }
}

void Custom11::_clear() {
    clearDropPage(*_nowThis);
}

void Custom11::goodSnd() {
    _sound.play(*_nowThis, "sound_good");
}

void Custom11::badSnd() {
    _sound.play(*_nowThis, "sound_bad");
}

void Custom11::stopMusic() {
    _sound.stop();
}

void Custom11::exit() {
    _sound.stop();
    drag_.exit();
}

}  // namespace textbook
