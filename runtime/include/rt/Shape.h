#pragma once
// A leaf that shows vector graphics; never a pointer target itself (its container is).
#include "rt/DisplayObject.h"
#include "rt/Graphics.h"

namespace rt {

class Shape : public DisplayObject {
  public:
    // Its changes mark this object changed.
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    const Graphics* vectorGraphics() const override { return &graphics_; }
    bool isInteractive() const override { return false; }
    bool contentBounds(Rect& out) const override;
    bool hitContent(Point p) const override { return graphics_.hitTest(p); }

  private:
    Graphics graphics_{this};
};

}  // namespace rt
