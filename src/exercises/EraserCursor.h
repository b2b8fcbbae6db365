#pragma once
// The eraser cursor mode of the drag-to-target exercises and the arrangement boards: the page's cursor
// clip (`eraserCursor`) stands in for the pointer while the mode is on, following it with its registration
// point locked on it, and is parked when the mode ends. What a press does while the mode is on (the undo
// gesture) is the exercise's own.
//
// How the exercises vary it:
//
// |                 | Custom6              | Custom14           | Custom7                | Custom13, Custom19   |
// |-----------------|----------------------|--------------------|------------------------|----------------------|
// | turning on      | shown at the press,  | shown, pointer     | raised, pointer stays  | as Custom6           |
// |                 | pointer hidden       | stays              | (visibility as it is)  |                      |
// | at the end      | hidden at x 0, y 0,  | hidden at x 0      | moved to x -1000       | hidden at x 0, y 0   |
// |                 | pointer shown        |                    |                        |                      |
//
// Turning on follows with the registration point locked on the pointer in every exercise. The cursor's
// state at start, whether `eraserBtn` ends the mode and what else ends it are the exercise's.
#include <memory>
#include <string>

#include "rt/Geometry.h"

namespace rt {
class DisplayObjectContainer;
class MovieClip;
}  // namespace rt

namespace textbook {

class EraserCursor {
  public:
    enum class Pointer {
        Hide,  // the system pointer hides while the mode is on and shows again at its end
        Keep,  // the system pointer stays
    };
    // Where the cursor goes when the mode ends.
    enum class Park {
        HiddenAtOrigin,    // hidden at x 0, y 0
        HiddenAtLeftEdge,  // hidden at x 0, y unchanged
        OffLeft,           // moved to x -1000, visibility and y unchanged
    };
    struct Settings {
        Pointer pointer = Pointer::Hide;
        Park park = Park::HiddenAtOrigin;
        bool showOnTurnOn = true;
        bool raiseOnTurnOn = false;
    };

    EraserCursor() = default;
    EraserCursor(const EraserCursor&) = delete;
    EraserCursor& operator=(const EraserCursor&) = delete;

    // Takes the host's clip of that name; false when the page lacks it (the mode is then never on).
    bool attach(rt::DisplayObjectContainer& host, const std::string& name, Settings settings);
    // The cursor shows (as the settings say) at a stage point and follows the pointer.
    void turnOn(rt::Point stageAt);
    // The mode ends: the cursor stops following and is parked (also when the mode was not on).
    void turnOff();
    // Moves the cursor where the mode's end puts it, without touching the pointer or the mode.
    void park();
    // Ends the cursor's drag, if the pointer is still dragging it.
    void endDrag();
    // Raises the cursor to the top of its parent's children.
    void raise();

    bool on() const { return on_; }
    std::shared_ptr<rt::MovieClip> clip() const { return clip_.lock(); }

  private:
    std::weak_ptr<rt::MovieClip> clip_;
    Settings settings_;
    bool on_ = false;
};

}  // namespace textbook
