#pragma once
// A page clip that stands in for the pointer while a tool or mode is on: turned on at the press that chose
// the tool, it goes to that stage position and follows the pointer with its registration point on it;
// turned off, it stops following and is parked. The eraser, bucket and pen cursors of the drawing boards,
// the exercises' eraser cursors and the magnifier glass differ only in the settings below.
#include <memory>
#include <optional>

#include "rt/Geometry.h"

namespace rt {
class DisplayObject;
class Event;
}  // namespace rt

namespace textbook {

// Ends the pointer's drag only when it is this object's: another clip may have taken the pointer since.
void stopDragOf(rt::DisplayObject& obj);

class CursorClip {
  public:
    // Where the clip goes when it is turned off, in its parent's coordinates; a coordinate left empty keeps
    // its value, so the default leaves the clip where it stopped.
    struct Park {
        std::optional<double> x, y;
    };
    // Whether turning it on raises the clip above every other child of its parent.
    enum class Raise { OnStart, Never };
    // What happens to the system pointer while the clip stands in for it.
    enum class SystemPointer { Keep, Hide };
    // Whether the clip is shown while on and hidden when off, or its visibility is the page's own.
    enum class Showing { WhileOn, Untouched };

    struct Settings {
        Park park;
        Raise raise = Raise::OnStart;
        SystemPointer pointer = SystemPointer::Keep;
        Showing showing = Showing::WhileOn;
    };

    CursorClip() = default;
    // A clip of the page (none: every call does nothing).
    CursorClip(const std::shared_ptr<rt::DisplayObject>& clip, Settings settings);

    // Shows the clip at `stagePos` and makes it follow the pointer across presses and releases. While on,
    // neither the clip nor its children take presses.
    void on(rt::Point stagePos);
    // Stops the drag (which ends whichever drag is under way), hides and parks the clip and shows the
    // system pointer it hid, whether or not the clip was on; a clip that was on takes presses again as
    // before.
    void off();
    bool isOn() const { return on_; }
    // The clip, while the page holds it.
    std::shared_ptr<rt::DisplayObject> clip() const { return clip_.lock(); }

  private:
    std::weak_ptr<rt::DisplayObject> clip_;
    Settings settings_;
    bool on_ = false;
    // Whether the clip and its children took presses before it was turned on.
    bool enabled_ = true, children_ = true;
};

}  // namespace textbook
