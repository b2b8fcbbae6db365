#pragma once
// Hears the application go to the background and come back, for the players that pause themselves and
// the content page that passes both on to its component: "activate" is heard only after a "deactivate"
// (once, however many deactivations came before it), and neither subscription keeps its owner alive.
#include <functional>
#include <memory>
#include <string>

#include "rt/EventDispatcher.h"

namespace textbook {

class BackgroundWatch {
  public:
    // How the watch subscribes. A component hands it its own `listen` (ActivityComponent::listenHook), so
    // that the subscriptions are the component's and end with it; without one the watch subscribes with a
    // life of its own.
    using Listen =
        std::function<rt::Listener(rt::EventDispatcher&, const std::string&, rt::Handler, rt::HandlerKey)>;

    BackgroundWatch() = default;
    ~BackgroundWatch() { stop(); }
    BackgroundWatch(const BackgroundWatch&) = delete;
    BackgroundWatch& operator=(const BackgroundWatch&) = delete;

    void start(std::function<void()> onDeactivate, std::function<void()> onActivate, Listen listen = {});
    // Neither notification is heard any more.
    void stop();

  private:
    void handleDeactivate();
    void handleActivate();

    std::function<void()> onDeactivate_, onActivate_;
    Listen listen_;
    rt::Listener deactivateListener_;
    rt::Listener activateListener_;
    // What the application's dispatcher holds weakly when the watch subscribes by itself: the subscriptions
    // lapse with this watch.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace textbook
