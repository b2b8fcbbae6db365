#pragma once
// A button with up, over and down looks and a hit area. It is one pointer target as a whole: the state
// it shows is its only child, and the hit state (never shown) decides where it takes the pointer.
#include <memory>

#include "rt/DisplayObjectContainer.h"

namespace rt {

class SimpleButton : public DisplayObjectContainer {
  public:
    SimpleButton();
    void setStates(std::shared_ptr<DisplayObject> up, std::shared_ptr<DisplayObject> over,
                   std::shared_ptr<DisplayObject> down, std::shared_ptr<DisplayObject> hit);
    const std::shared_ptr<DisplayObject>& upState() const { return up_; }
    const std::shared_ptr<DisplayObject>& overState() const { return over_; }
    const std::shared_ptr<DisplayObject>& downState() const { return down_; }
    const std::shared_ptr<DisplayObject>& hitTestState() const { return hit_; }

    enum class Look { Up, Over, Down };
    Look look() const { return look_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }

    bool showsHandCursor() const override { return enabled_ && useHandCursor(); }
    bool hitsVisibleContent(Point stage) const override;

protected:
    void onPointerEvent(const MouseEvent& e) override;

  private:
    void show(Look look);
    std::shared_ptr<DisplayObject> up_, over_, down_, hit_;
    Look look_ = Look::Up;
    bool enabled_ = true;
    bool pointerOver_ = false;
};

}  // namespace rt
