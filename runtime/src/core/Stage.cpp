#include "rt/Stage.h"

#include <algorithm>
#include <cmath>

#include "rt/Player.h"

namespace rt {

Stage::Stage(Player& player, double width, double height) : player_(player), width_(width), height_(height) {
    setName("stage");
}

void Stage::setFrameRate(double fps) {
    // The same range as a movie's: below one frame a second the frame loop would all but stop.
    if (std::isfinite(fps) && fps > 0) frameRate_ = std::clamp(fps, 1.0, 120.0);
}

DisplayObject* Stage::focus() const {
    return player_.focus();
}
void Stage::setFocus(DisplayObject* obj) {
    player_.setFocus(obj);
}
double Stage::stageMouseX() const {
    return player_.mouseX();
}
double Stage::stageMouseY() const {
    return player_.mouseY();
}

}  // namespace rt
