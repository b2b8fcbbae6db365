#pragma once
// The sticker strip: the host's column of sticker sources `itemGroup`, longer than its window
// `displayZone`, masked by the window and stepped by the arrows `arrowUp` (towards its start) and
// `arrowDown` (towards its end), each press a tween of its y. A press during a tween steps from where the
// strip has got to, and the newer tween takes over.
#include <memory>

#include "common/RequiredChild.h"
#include "rt/EventDispatcher.h"
#include "rt/Tween.h"

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace rt

namespace textbook {

class StickerStrip {
  public:
    enum class Arrow { Up, Down };
    struct Settings {
        double step = 130.8;    // how far one press moves the strip
        double endMargin = 40;  // the empty window left below the strip's last row at its end
        double tweenMs = 1000;
    };

    StickerStrip() = default;
    ~StickerStrip() { exit(); }
    StickerStrip(const StickerStrip&) = delete;
    StickerStrip& operator=(const StickerStrip&) = delete;

    // Sets the strip up when the host has `itemGroup`: a strip less tall than its window shows whole,
    // without arrows or window; a taller one (or one as tall) is masked and starts at its start, with
    // `arrowUp` hidden. The window and both arrows are children that a page with the strip must have,
    // looked up through `required`: a missing arrow is skipped; without `displayZone` the strip is neither
    // masked nor stepped and the arrows are hidden, since they could do nothing. False without `itemGroup`.
    bool init(rt::DisplayObjectContainer& host, RequiredChild& required, Settings settings);
    bool init(rt::DisplayObjectContainer& host, RequiredChild& required);
    // The arrows no longer step, and a move under way stops where it is.
    void exit();

    // The strip, where the sticker sources lie (null without one).
    std::shared_ptr<rt::DisplayObjectContainer> group() const { return group_.lock(); }
    // Where the latest press sends the strip.
    double targetY() const { return _moveY; }

  private:
    void moveGroup(Arrow arrow);

    std::weak_ptr<rt::DisplayObjectContainer> group_;
    std::weak_ptr<rt::DisplayObject> zone_;
    std::weak_ptr<rt::DisplayObject> upArrow_;
    std::weak_ptr<rt::DisplayObject> downArrow_;
    Settings settings_;
    double _moveY = 0;
    rt::TweenHandle tween_;
    rt::Connections conns_;
};

}  // namespace textbook
