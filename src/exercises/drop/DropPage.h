#pragma once
// What the drag-to-target exercises do alike to their host page: pieces made pressable as a whole, frames
// that a target may lack, and the clear of the frame-filling pages.
#include <functional>

#include "shell/ActivityComponent.h"

namespace rt {
class DisplayObjectContainer;
class Event;
class MovieClip;
}  // namespace rt

namespace textbook {

// A piece: its inner clips stop taking presses (a press anywhere on it is a press on the piece), it shows
// the hand cursor, and a press on it goes to `pressed`. `listen` is the component's own (its
// `listenHook()`), so the press ends with the component.
using PiecePressed = std::function<void(rt::MovieClip& piece, const rt::Event& press)>;
void makePiece(rt::MovieClip& piece, const ActivityComponent::ListenHook& listen, PiecePressed pressed);

// Whether the clip has that frame (frames past the last would show the last one).
bool hasFrame(const rt::MovieClip& clip, int frame);

// The clear of the frame-filling pages: every "hit" clip shows frame 1, stopped; every "photo" clip is
// shown; every "ani" clip shows frame 1, stopped. Pieces are not moved.
void clearDropPage(rt::DisplayObjectContainer& host);

}  // namespace textbook
