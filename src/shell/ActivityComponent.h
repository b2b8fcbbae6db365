#pragma once
// The contract between a content page and the one activity component it starts: the component is made
// with its host page, started with the arguments of its activity kind, told when the application goes to
// the background and back (when it offers that), handed a carried-over tool (when it offers that), and
// ended before the page goes.
//
// Registrations: a component subscribes through `listen(...)` and arms its timers through `after(...)`.
// The page ends a component with `close()`, which runs its `exit` and then `endListening()`, so a
// component's `exit` need not undo them; they also lapse with the component itself, since the dispatchers
// hold only a weak reference to its life token. Callbacks handed to anything else that may outlive the
// component (tween ends, frame hooks, sound ends) go through `guard(...)` and end likewise.
//
// Children: a component looks up the children that its page must have through `required()`, which traces
// each one the page lacks once for the life of the component, that is once per start of the page.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/RequiredChild.h"
#include "rt/EventDispatcher.h"
#include "rt/Player.h"

namespace textbook {

class ContentPage;

// What `init` receives: the item files of the kinds that take files (one or two), and the item name itself
// (for the kinds that take text).
struct ActivityArgs {
    std::vector<std::string> files;
    std::string item;
};

class ActivityComponent {
  public:
    // The component's trace lines name it by the activity kind that its page gave.
    explicit ActivityComponent(ContentPage& host);
    virtual ~ActivityComponent() = default;
    ActivityComponent(const ActivityComponent&) = delete;
    ActivityComponent& operator=(const ActivityComponent&) = delete;

    virtual void init(const ActivityArgs& args) = 0;
    // Undoes what `init` started that the page's close does not end by itself: drags, the component's own
    // sound channels, movies it loaded. A component with nothing of that kind to undo writes none.
    virtual void exit() {}
    // What the page calls when it goes: the component's exit, then the end of whatever its helpers still
    // hold, even when the exit failed part-way (the failure is passed on).
    void close();

    // The pause operations, for the components that offer them.
    virtual bool offersPause() const { return false; }
    virtual void stopMusic() {}
    virtual void continueMusic() {}

    // The tool carry-over, for the components that offer it.
    virtual bool offersSpecOne() const { return false; }
    virtual bool offersSpecTwo() const { return false; }
    virtual void specOne() {}
    virtual void specTwo() {}

    // `listen` as a helper of the component takes it, so that what the helper subscribes belongs to the
    // component's page and ends with the component.
    using ListenHook =
        std::function<rt::Listener(rt::EventDispatcher&, const std::string&, rt::Handler, rt::HandlerKey)>;

  protected:
    // Subscribes `handler` to `type` on `target` for as long as this component lives and listens. With a
    // key, subscribing the same handler twice changes nothing. The handle removes just this subscription.
    rt::Listener listen(rt::EventDispatcher& target, const std::string& type, rt::Handler handler,
                        rt::HandlerKey key = {});
    ListenHook listenHook();
    // A one-shot timer that does not fire after `endListening()` or once the component is gone.
    rt::TimerHandle after(double ms, std::function<void()> fn);
    // Wraps a callback so that it does nothing once the component is gone.
    std::function<void()> guard(std::function<void()> fn) const;
    // Ends every subscription, pending timer and guarded callback made through the helpers above so far.
    void endListening();
    // What dispatchers hold weakly for this component.
    std::weak_ptr<const void> life() const { return life_; }
    // The lookup of the children that the page must have.
    RequiredChild& required() { return required_; }

    ContentPage* _nowThis;  // the host page, which outlives its component

  private:
    RequiredChild required_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    rt::Connections connections_;
    std::vector<rt::TimerHandle> timers_;
};

}  // namespace textbook
