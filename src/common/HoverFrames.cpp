/*
 * Two handlers share one heap flag, so a clip returns to frame 1 only after its entry was seen;
 * the flag lives as long as either handler.
 */
#include "common/HoverFrames.h"

#include <memory>

#include "rt/MovieClip.h"

namespace textbook {

HoverFrames hoverFrames(rt::Handler onEnter) {
    auto entered = std::make_shared<bool>(false);
    HoverFrames h;
    h.enter = [entered, onEnter = std::move(onEnter)](rt::Event& e) {
        if (auto* clip = dynamic_cast<rt::MovieClip*>(e.currentObject())) {
            *entered = true;
            clip->gotoAndStop(2);
        }
        // Runs for a target that is no clip too, though the flag then stays false.
        if (onEnter) onEnter(e);
    };
    h.leave = [entered](rt::Event& e) {
        auto* clip = dynamic_cast<rt::MovieClip*>(e.currentObject());
        if (!clip || !*entered) return;
        *entered = false;
        clip->gotoAndStop(1);
    };
    return h;
}

}  // namespace textbook
