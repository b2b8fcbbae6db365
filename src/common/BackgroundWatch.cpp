/*
 * Relays the application's deactivate and activate events to two callbacks. Only deactivate is
 * subscribed at the start; each deactivation makes sure that activate is subscribed too, and the
 * activation that follows removes that subscription again.
 */
#include "common/BackgroundWatch.h"

#include <utility>

#include "rt/Player.h"

namespace textbook {

namespace {
constexpr std::uintptr_t kDeactivate = 1, kActivate = 2;
}

void BackgroundWatch::start(std::function<void()> onDeactivate, std::function<void()> onActivate,
                            Listen listen) {
    // A restart drops both old subscriptions, including an activate still pending, before the
    // callbacks are replaced.
    stop();
    onDeactivate_ = std::move(onDeactivate);
    onActivate_ = std::move(onActivate);
    listen_ = listen ? std::move(listen)
                     : [this](rt::EventDispatcher& target, const std::string& type, rt::Handler handler,
                              rt::HandlerKey key) {
                           return target.addEventListener(type, life_, std::move(handler), key);
                       };
    if (rt::Player* p = rt::Player::current())
        deactivateListener_ = listen_(p->application(), rt::ev::deactivate,
                                      [this](rt::Event&) { handleDeactivate(); }, {this, kDeactivate});
}

void BackgroundWatch::stop() {
    deactivateListener_.remove();
    activateListener_.remove();
}

void BackgroundWatch::handleDeactivate() {
    // Two deactivations in a row call onDeactivate_ twice but add one activate listener, so
    // onActivate_ runs once.
    if (rt::Player* p = rt::Player::current(); p && !activateListener_.active())
        activateListener_ = listen_(p->application(), rt::ev::activate,
                                    [this](rt::Event&) { handleActivate(); }, {this, kActivate});
    if (onDeactivate_) onDeactivate_();
}

void BackgroundWatch::handleActivate() {
    activateListener_.remove();
    if (onActivate_) onActivate_();
}

}  // namespace textbook
