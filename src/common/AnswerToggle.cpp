/*
 * Turns a press on the page's button into a switch of the button's frame, the overlay and the
 * caller's hook. No separate flag records the state: each press reads it back from the page, so a
 * frame or visibility changed elsewhere decides what the next press does. The host is held weakly,
 * and a press after it has gone runs only the clearing hook.
 */
#include "common/AnswerToggle.h"

#include "rt/DisplayObjectContainer.h"
#include "rt/MovieClip.h"
#include "rt/Trace.h"

namespace textbook {

bool AnswerToggle::init(rt::DisplayObjectContainer& host, RequiredChild& required, Settings settings,
                        Hooks hooks) {
    // Drops the listener of an earlier init, so that one press never toggles twice.
    conns_.clear();
    host_ = std::static_pointer_cast<rt::DisplayObjectContainer>(host.weak_from_this().lock());
    settings_ = std::move(settings);
    hooks_ = std::move(hooks);
    auto btn = host.getChildByName(settings_.button);
    if (!btn) return false;
    const bool needsOverlay = !settings_.overlay.empty();
    auto ans = needsOverlay ? required.child(host, settings_.overlay) : nullptr;
    const bool needsClip = settings_.state == StateFrom::ButtonFrame;
    // With ButtonFrame the state is read from the button's frame, so a button that is not a movie
    // clip cannot work.
    if ((needsOverlay && !ans) || (needsClip && !button())) {
        rt::trace("answer toggle off: " + settings_.button + " needs " +
                  (needsOverlay && !ans ? settings_.overlay : std::string("frames")));
        return false;
    }
    if (ans) {
        ans->takeNoPresses();
        ans->setVisible(false);
    }
    if (auto clip = button(); clip && settings_.startFrame > 0) clip->gotoAndStop(settings_.startFrame);
    btn->setButtonMode(true);
    conns_ += btn->addEventListener(rt::ev::mouseDown, [this](rt::Event&) { onAnsDown(); });
    return true;
}

bool AnswerToggle::shown() const {
    if (settings_.state == StateFrom::OverlayShown) {
        auto ans = overlay();
        return ans && ans->visible();
    }
    auto clip = button();
    // With hiddenFrame 1, a button standing on frame 3 counts as shown, and the next press sends
    // it to frame 1.
    return clip && clip->currentFrame() != settings_.hiddenFrame;
}

void AnswerToggle::onAnsDown() {
    if (hooks_.clearFirst) hooks_.clearFirst();
    auto host = host_.lock();
    if (!host) return;
    auto play = [&] {
        return playSound_ ? playSound_() : playOneShot(*host, settings_.sound, settings_.ending) != nullptr;
    };
    if (settings_.soundAt == SoundAt::AfterSwitch) {
        switchState();
        play();
        return;
    }
    const bool played = play();
    // When the sound is missing under EndToggle the answers stay as they are, though clearFirst
    // has already run.
    if (played || settings_.whenMissing == WhenMissing::SwitchAnyway) switchState();
}

void AnswerToggle::switchState() {
    // Read before the frame or the overlay changes, since either may be the source of the state.
    bool show = !shown();
    if (decide_) show = decide_(show);
    if (auto clip = button()) clip->gotoAndStop(show ? settings_.shownFrame : settings_.hiddenFrame);
    if (auto ans = overlay()) ans->setVisible(show);
    if (hooks_.switched) hooks_.switched(show);
}

std::shared_ptr<rt::MovieClip> AnswerToggle::button() const {
    auto host = host_.lock();
    return host ? host->childAs<rt::MovieClip>(settings_.button) : nullptr;
}

std::shared_ptr<rt::DisplayObject> AnswerToggle::overlay() const {
    auto host = host_.lock();
    if (!host || settings_.overlay.empty()) return nullptr;
    return host->getChildByName(settings_.overlay);
}

}  // namespace textbook
