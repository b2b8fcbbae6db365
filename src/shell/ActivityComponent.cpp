#include "shell/ActivityComponent.h"

#include "rt/Domain.h"
#include "shell/ContentPage.h"

namespace textbook {

ActivityComponent::ActivityComponent(ContentPage& host)
    : _nowThis(&host), required_(host, host.attribute()) {}

void ActivityComponent::close() {
    struct EndAfter {
        ActivityComponent& c;
        ~EndAfter() { c.endListening(); }
    } end{*this};
    exit();
}

rt::Listener ActivityComponent::listen(rt::EventDispatcher& target, const std::string& type,
                                       rt::Handler handler, rt::HandlerKey key) {
    // Whoever calls (the shell passing on a pause or a carried tool), it belongs to the page and ends with
    // it.
    rt::DomainScope scope(_nowThis->domain());
    rt::Listener l = target.addEventListener(type, life_, std::move(handler), key);
    connections_ += l;
    return l;
}

ActivityComponent::ListenHook ActivityComponent::listenHook() {
    return [this](rt::EventDispatcher& target, const std::string& type, rt::Handler handler,
                  rt::HandlerKey key) { return listen(target, type, std::move(handler), key); };
}

rt::TimerHandle ActivityComponent::after(double ms, std::function<void()> fn) {
    rt::Player* p = rt::Player::current();
    if (!p) return {};
    std::erase_if(timers_, [](const rt::TimerHandle& t) { return !t.pending(); });
    rt::DomainScope scope(_nowThis->domain());
    rt::TimerHandle t = p->setTimeout(ms, guard(std::move(fn)));
    timers_.push_back(t);
    return t;
}

std::function<void()> ActivityComponent::guard(std::function<void()> fn) const {
    return [weak = std::weak_ptr<int>(life_), fn = std::move(fn)] {
        if (weak.lock() && fn) fn();
    };
}

void ActivityComponent::endListening() {
    connections_.clear();
    for (auto& t : timers_) t.cancel();
    timers_.clear();
    // A fresh token: callbacks guarded before now lapse with the old one.
    life_ = std::make_shared<int>(0);
}

}  // namespace textbook
