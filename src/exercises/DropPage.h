#pragma once
// What the drag-to-target exercises do alike to their host page: required children looked up with a trace
// line when missing, pieces made pressable as a whole, and the clear of the frame-filling pages.
#include <memory>
#include <string>

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
class MovieClip;
}  // namespace rt

namespace textbook {

// The host's child (or clip) of that name. When it is missing (or not a clip), writes "<kind>: no <name>,
// <feature> skipped" and gives null, so the caller skips the feature that needs it.
std::shared_ptr<rt::DisplayObject> requiredChild(const rt::DisplayObjectContainer& host, const std::string& name,
                                                 const std::string& kind, const std::string& feature);
std::shared_ptr<rt::MovieClip> requiredClip(const rt::DisplayObjectContainer& host, const std::string& name,
                                            const std::string& kind, const std::string& feature);

// A piece: its inner clips stop taking presses (a press anywhere on it is a press on the piece) and it
// shows the hand cursor.
void makePiece(rt::MovieClip& piece);

// Whether the clip has that frame (frames past the last would show the last one).
bool hasFrame(const rt::MovieClip& clip, int frame);

// The clear of the frame-filling pages: every "hit" clip shows frame 1, stopped; every "photo" clip is
// shown; every "ani" clip shows frame 1, stopped. Pieces are not moved.
void clearDropPage(rt::DisplayObjectContainer& host);

}  // namespace textbook
