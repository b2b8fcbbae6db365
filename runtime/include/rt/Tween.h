#pragma once
// Timed tweens of numeric display-object properties. A newer tween of the same (object, property) takes over
// from the running one. Tweens belong to the domain that started them and follow the player's clock.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class DisplayObject;
class Domain;
class Clock;

using Easing = double (*)(double t);  // t in 0..1 -> progress

// The easings in use; a component that needs another adds it here.
namespace easing {
double linear(double t);
double strongOut(double t);  // quintic: fast, then slowing to a stop
}  // namespace easing

enum class TweenProperty { X, Y, ScaleX, ScaleY, Rotation, Alpha, Width, Height };

class TweenHandle {
  public:
    TweenHandle() = default;
    void stop();
    bool running() const;

    struct State;  // the tween's record, owned by the engine

  private:
    friend class TweenEngine;
    std::weak_ptr<State> state_;
};

class TweenEngine {
  public:
    explicit TweenEngine(const Clock& clock);
    ~TweenEngine();

    // Animates `prop` of `obj` from `from` to `to` over `durationMs` (>= 0). onComplete runs once at the end.
    TweenHandle start(const std::shared_ptr<DisplayObject>& obj, TweenProperty prop, double from, double to,
                      double durationMs, Easing ease = easing::linear, std::function<void()> onComplete = {});
    // Steps every tween to time `nowMs`.
    void update(double nowMs);
    std::size_t count() const { return tweens_.size(); }
    // Stops every tween without completion callbacks.
    void stopAll();

  private:
    std::vector<std::shared_ptr<TweenHandle::State>> tweens_;
    const Clock& clock_;
};

}  // namespace rt

namespace rt {
// Starts a tween on the current player's engine.
TweenHandle tween(const std::shared_ptr<DisplayObject>& obj, TweenProperty prop, double from, double to,
                  double durationMs, Easing ease = easing::linear, std::function<void()> onComplete = {});
}  // namespace rt
