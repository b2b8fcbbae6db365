#pragma once
// A container with its own vector graphics beneath its children.
#include "rt/DisplayObjectContainer.h"
#include "rt/Graphics.h"

namespace rt {

class Sprite : public DisplayObjectContainer {
  public:
    // Its changes mark this object changed.
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    const Graphics* vectorGraphics() const override { return &graphics_; }
    bool contentBounds(Rect& out) const override;
    bool hitContent(Point p) const override { return graphics_.hitTest(p); }

  private:
    Graphics graphics_{this};
};

}  // namespace rt
