/*
 * Starts the player with the given options, renders its stage to an image and builds plain
 * rectangles for tests to place.
 */
#include "support/Harness.h"

#include "rt/Renderer.h"

namespace testsupport {

Harness::Harness(rt::PlayerOptions options) : player_(options) {}
Harness::~Harness() = default;

rt::Image Harness::snapshot() {
    return rt::renderToImage(stage(), static_cast<int>(stage().stageWidth()),
                             static_cast<int>(stage().stageHeight()));
}

std::shared_ptr<rt::Sprite> box(const std::string& name, double x, double y, double w, double h,
                                unsigned color) {
    auto s = rt::make<rt::Sprite>();
    s->setName(name);
    // Drawn from the sprite's own origin, so x and y move the sprite and do not offset the
    // drawing.
    s->graphics().beginFill(color);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    return s;
}

}  // namespace testsupport
