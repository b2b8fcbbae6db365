/*
 * Keeps a per-thread list of weak references to display objects and prunes it each time the
 * listeners are asked for.
 */
#include "EnterFrameRegistry.h"

#include "rt/DisplayObject.h"
#include "rt/Event.h"

namespace rt::detail {

namespace {
thread_local std::vector<std::weak_ptr<DisplayObject>> registry;
}

void registerEnterFrame(std::weak_ptr<DisplayObject> obj) {
    auto o = obj.lock();
    if (!o) return;
    for (auto& w : registry)
        if (w.lock() == o) return;
    registry.push_back(std::move(obj));
}

std::vector<std::shared_ptr<DisplayObject>> enterFrameListeners() {
    std::vector<std::shared_ptr<DisplayObject>> out;
    std::vector<std::weak_ptr<DisplayObject>> kept;
    out.reserve(registry.size());
    kept.reserve(registry.size());
    for (auto& w : registry) {
        auto o = w.lock();
        if (o && o->hasEventListener(ev::enterFrame)) {
            out.push_back(o);
            kept.push_back(w);
        }
    }
    // An object that is alive but no longer listens is dropped as well, and needs registering
    // again to come back.
    registry.swap(kept);
    return out;
}

}  // namespace rt::detail
