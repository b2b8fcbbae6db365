#include "common/BackgroundWatch.h"

#include "rt/Player.h"

namespace textbook {

namespace {
constexpr std::uintptr_t kDeactivate = 1, kActivate = 2;
}

void BackgroundWatch::start(std::function<void()> onDeactivate, std::function<void()> onActivate) {
    stop();
    onDeactivate_ = std::move(onDeactivate);
    onActivate_ = std::move(onActivate);
    if (rt::Player* p = rt::Player::current())
        deactivateListener_ = p->application().addEventListener(
            rt::ev::deactivate, life_, [this](rt::Event&) { handleDeactivate(); }, {this, kDeactivate});
}

void BackgroundWatch::stop() {
    deactivateListener_.remove();
    activateListener_.remove();
}

void BackgroundWatch::handleDeactivate() {
    if (rt::Player* p = rt::Player::current(); p && !activateListener_.active())
        activateListener_ = p->application().addEventListener(
            rt::ev::activate, life_, [this](rt::Event&) { handleActivate(); }, {this, kActivate});
    if (onDeactivate_) onDeactivate_();
}

void BackgroundWatch::handleActivate() {
    activateListener_.remove();
    if (onActivate_) onActivate_();
}

}  // namespace textbook
