#pragma once
// Presses on a set of page clips that can be armed and disarmed one by one: a found item or a matched
// pair stops reacting until the page is cleared. Arming an armed clip changes nothing.
#include <functional>
#include <map>
#include <memory>

#include "rt/EventDispatcher.h"

namespace rt {
class DisplayObject;
}

namespace textbook {

template <class Clip>
class ArmedPresses {
  public:
    // `owner` is the component's life token: the presses lapse with it.
    explicit ArmedPresses(std::function<std::weak_ptr<const void>()> owner) : owner_(std::move(owner)) {}
    ~ArmedPresses() { clear(); }
    ArmedPresses(const ArmedPresses&) = delete;
    ArmedPresses& operator=(const ArmedPresses&) = delete;

    // A press on `clip` calls `onPress` with it while it is armed (the clip is held weakly).
    void arm(const std::shared_ptr<Clip>& clip, std::function<void(const std::shared_ptr<Clip>&)> onPress) {
        auto& slot = armed_[clip.get()];
        if (slot.active()) return;
        slot = clip->addEventListener(rt::ev::mouseDown, owner_(),
                                      [f = std::move(onPress), weak = std::weak_ptr<Clip>(clip)](rt::Event&) {
                                          if (auto c = weak.lock()) f(c);
                                      });
    }
    void disarm(const rt::DisplayObject& clip) {
        auto it = armed_.find(&clip);
        if (it == armed_.end()) return;
        it->second.remove();
        armed_.erase(it);
    }
    void clear() {
        for (auto& [clip, listener] : armed_) listener.remove();
        armed_.clear();
    }

  private:
    std::function<std::weak_ptr<const void>()> owner_;
    std::map<const rt::DisplayObject*, rt::Listener> armed_;
};

}  // namespace textbook
