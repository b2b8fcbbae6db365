#pragma once
// What the drag-to-target exercises do alike to their host page: pieces made pressable as a whole, frames
// that a target may lack, and the clear of the frame-filling pages.
namespace rt {
class DisplayObjectContainer;
class MovieClip;
}  // namespace rt

namespace textbook {

// A piece: its inner clips stop taking presses (a press anywhere on it is a press on the piece) and it
// shows the hand cursor.
void makePiece(rt::MovieClip& piece);

// Whether the clip has that frame (frames past the last would show the last one).
bool hasFrame(const rt::MovieClip& clip, int frame);

// The clear of the frame-filling pages: every "hit" clip shows frame 1, stopped; every "photo" clip is
// shown; every "ani" clip shows frame 1, stopped. Pieces are not moved.
void clearDropPage(rt::DisplayObjectContainer& host);

}  // namespace textbook
