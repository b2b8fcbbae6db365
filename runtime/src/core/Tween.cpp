/*
 * Moves one numeric property of a display object from one value to another over time. Starting a
 * tween writes its first value at once and queues a shared state; each update then works out the
 * value from the time elapsed, not from the previous value, so skipped updates cause no drift. The
 * engine's list owns the states, while handles and the engine meet through the `done` flag:
 * whoever sets it ends the tween, and the next update sweeps it out.
 */
#include "rt/Tween.h"

#include <algorithm>
#include <cmath>

#include "rt/Clock.h"
#include "rt/DisplayObject.h"
#include "rt/Domain.h"
#include "rt/Player.h"
#include "rt/Trace.h"

namespace rt {

namespace easing {
double linear(double t) {
    return t;
}
// Fast at first, then settling: t = 0.5 gives u = -0.5 and so 1 - 0.03125 = 0.96875.
double strongOut(double t) {
    double u = t - 1;
    return u * u * u * u * u + 1;
}
}  // namespace easing

struct TweenHandle::State {
    // Weak, so a tween doesn't keep its object alive.
    std::weak_ptr<DisplayObject> obj;
    TweenProperty prop;
    double from, to, start, duration;
    Easing ease;
    std::function<void()> onComplete;
    std::shared_ptr<Domain> domain;
    bool done = false;
};

void TweenHandle::stop() {
    if (auto s = state_.lock()) s->done = true;
}

bool TweenHandle::running() const {
    auto s = state_.lock();
    return s && !s->done && Domain::isAlive(s->domain) && !s->obj.expired();
}

namespace {
void setProperty(DisplayObject& o, TweenProperty p, double v) {
    switch (p) {
        case TweenProperty::X:
            o.setX(v);
            break;
        case TweenProperty::Y:
            o.setY(v);
            break;
        case TweenProperty::ScaleX:
            o.setScaleX(v);
            break;
        case TweenProperty::ScaleY:
            o.setScaleY(v);
            break;
        case TweenProperty::Rotation:
            o.setRotation(v);
            break;
        case TweenProperty::Alpha:
            o.setAlpha(v);
            break;
        case TweenProperty::Width:
            o.setWidth(v);
            break;
        case TweenProperty::Height:
            o.setHeight(v);
            break;
    }
}
}  // namespace

TweenEngine::TweenEngine(const Clock& clock) : clock_(clock) {}
TweenEngine::~TweenEngine() = default;

TweenHandle TweenEngine::start(const std::shared_ptr<DisplayObject>& obj, TweenProperty prop, double from,
                               double to, double durationMs, Easing ease, std::function<void()> onComplete) {
    TweenHandle h;
    if (!obj) return h;
    // The newer tween takes over: the running one on the same property stops without completing.
    for (auto& t : tweens_)
        if (!t->done && t->prop == prop && t->obj.lock() == obj) t->done = true;
    auto s = std::make_shared<TweenHandle::State>();
    s->obj = obj;
    s->prop = prop;
    s->from = std::isfinite(from) ? from : 0;
    // A target that isn't finite becomes the start value, so the property holds still until
    // completion.
    s->to = std::isfinite(to) ? to : s->from;
    s->start = clock_.now();
    // Zero duration completes at the next update, never inside this call.
    s->duration = std::isfinite(durationMs) && durationMs > 0 ? durationMs : 0;
    s->ease = ease ? ease : easing::linear;
    s->onComplete = std::move(onComplete);
    s->domain = Domain::current();
    setProperty(*obj, prop, s->from);
    tweens_.push_back(s);
    h.state_ = s;
    return h;
}

void TweenEngine::update(double nowMs) {
    auto active = tweens_;  // completion callbacks may start new tweens
    for (auto& t : active) {
        if (t->done) continue;
        auto obj = t->obj.lock();
        if (!obj || !Domain::isAlive(t->domain)) {
            t->done = true;
            continue;
        }
        // `nowMs` must be on the time scale of `clock_`: start 1000, duration 500 and now 1250
        // give k = 0.5.
        double k = t->duration > 0 ? std::clamp((nowMs - t->start) / t->duration, 0.0, 1.0) : 1.0;
        setProperty(*obj, t->prop, t->from + (t->to - t->from) * t->ease(k));
        if (k >= 1) {
            // Set before the callback, which therefore sees this tween as no longer running.
            t->done = true;
            if (t->onComplete) {
                DomainScope scope(t->domain);
                runGuarded("a tween's completion", t->onComplete);
            }
        }
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->done; }),
                  tweens_.end());
}

void TweenEngine::stopAll() {
    // An update under way walks its own copy of the list, so clearing alone would not stop the
    // tweens it has yet to reach.
    for (auto& t : tweens_) t->done = true;
    tweens_.clear();
}

TweenHandle tween(const std::shared_ptr<DisplayObject>& obj, TweenProperty prop, double from, double to,
                  double durationMs, Easing ease, std::function<void()> onComplete) {
    Player* p = Player::current();
    if (!p) return {};
    return p->tweens().start(obj, prop, from, to, durationMs, ease, std::move(onComplete));
}

}  // namespace rt
