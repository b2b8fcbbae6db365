/*
 * Acts directly on the clips it is given and keeps no state of its own: it wires a piece for
 * pressing, checks a frame number and resets a page by name prefix.
 */
#include "exercises/drop/DropPage.h"

#include "common/ChildScan.h"
#include "rt/DisplayObjectContainer.h"
#include "rt/MovieClip.h"

namespace textbook {

void makePiece(rt::MovieClip& piece, const ActivityComponent::ListenHook& listen, PiecePressed pressed) {
    piece.takePressesAsWhole();
    piece.setButtonMode(true);
    listen(piece, rt::ev::mouseDown,
           [&piece, pressed = std::move(pressed)](rt::Event& e) { pressed(piece, e); }, {});
}

// Frames count from 1: a clip of 3 frames has frame 3, but neither 0 nor 4.
bool hasFrame(const rt::MovieClip& clip, int frame) {
    return frame >= 1 && frame <= clip.totalFrames();
}

void clearDropPage(rt::DisplayObjectContainer& host) {
    for (const auto& child : childrenTopDown(host)) {
        auto clip = std::dynamic_pointer_cast<rt::MovieClip>(child);
        // Children that are not movie clips are skipped, whatever their name.
        if (!clip) continue;
        const std::string& name = clip->name();
        if (hasPrefix(name, "hit") || hasPrefix(name, "ani"))
            clip->gotoAndStop(1);
        else if (hasPrefix(name, "photo"))
            clip->setVisible(true);
    }
}

}  // namespace textbook
