#pragma once
// The hover look of a clip used as a button: frame 2 from the pointer's entry, frame 1 again when it
// leaves. A leaving counts only after an entry, as though it were heard from the entry on. Any other kind
// of display object keeps its own look.
#include <functional>

#include "rt/EventDispatcher.h"

namespace textbook {

// The two handlers of one button, to subscribe to its "mouseOver" and "mouseOut"; they share the
// button's entered state, so each button gets its own pair.
struct HoverFrames {
    rt::Handler enter;
    rt::Handler leave;
};

// `onEnter`, when given, runs on every entry after the frame has changed (a hover sound, say).
HoverFrames hoverFrames(rt::Handler onEnter = {});

}  // namespace textbook
