#pragma once
// A page clip that stands in for the pointer while an exercise's mode or tool is on: it goes to the stage
// position of the press that chose the mode and follows the pointer with its registration point on it.
// The exercises' cursors keep the depth the page author gave them.
#include <memory>
#include <optional>

#include "rt/Geometry.h"

namespace rt {
class DisplayObject;
}

namespace textbook {

class PageCursor {
  public:
    // What happens to the system pointer while the clip stands in for it.
    enum class SystemPointer { Keep, Hide };
    // Where the clip goes when it is turned off, in its parent's coordinates (none: where it stopped).
    struct Park {
        std::optional<double> x, y;
    };

    PageCursor() = default;
    // A clip of the page; none makes every call do nothing, and then the system pointer is never hidden.
    PageCursor(const std::shared_ptr<rt::DisplayObject>& clip, SystemPointer pointer, Park park = {});

    // Shows the clip at `stagePos` and makes it follow the pointer.
    void on(rt::Point stagePos);
    // Hides the clip, ends its following, parks it and shows the system pointer it hid.
    void off();
    // Ends its following only, leaving it shown where it is.
    void stopFollowing();
    bool isOn() const { return on_; }

  private:
    std::weak_ptr<rt::DisplayObject> clip_;
    SystemPointer pointer_ = SystemPointer::Keep;
    Park park_;
    bool on_ = false;
};

}  // namespace textbook
