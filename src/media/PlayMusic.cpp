#include "media/PlayMusic.h"

#include "rt/AudioEngine.h"
#include "rt/MovieClip.h"
#include "shell/ContentPage.h"

namespace textbook {

namespace {
constexpr std::uintptr_t kPress = 1, kOver = 2, kOut = 3;
const std::string kButtonPrefix = "music";
}  // namespace

PlayMusic::PlayMusic(ContentPage& host) : ActivityComponent(host) {}

PlayMusic::~PlayMusic() {
    unwire();
}

void PlayMusic::init(const ActivityArgs&) {
    ContentPage& page = *_nowThis;
    for (int i = page.numChildren() - 1; i >= 0; --i) {
        auto child = page.getChildAt(i);
        if (!child || child->name().rfind(kButtonPrefix, 0) != 0) continue;
        if (auto* clip = dynamic_cast<rt::MovieClip*>(child.get())) {
            // Presses and hovers land on the clip itself, whatever it is drawn of.
            clip->setMouseChildren(false);
            clip->gotoAndStop(1);
            clip->setButtonMode(true);
        }
        child->addEventListener(rt::ev::mouseDown, [this](rt::Event& e) { playSound(e); }, {this, kPress});
        child->addEventListener(rt::ev::mouseOver, [this](rt::Event& e) { onOver(e); }, {this, kOver});
        buttons_.push_back(child);
    }
}

void PlayMusic::playSound(rt::Event& e) {
    rt::DisplayObject* button = e.currentObject();
    if (!button) return;
    _soundCh.play(*_nowThis, numberedSoundName("sound_", button->name(), kButtonPrefix),
                  MissingEnding::Cancel);
}

void PlayMusic::onOver(rt::Event& e) {
    rt::DisplayObject* button = e.currentObject();
    if (!button) return;
    button->addEventListener(rt::ev::mouseOut, [this](rt::Event& ev) { onOut(ev); }, {this, kOut});
    if (auto* clip = dynamic_cast<rt::MovieClip*>(button)) clip->gotoAndStop(2);
}

void PlayMusic::onOut(rt::Event& e) {
    rt::DisplayObject* button = e.currentObject();
    if (!button) return;
    button->removeEventListener(rt::ev::mouseOut, {this, kOut});
    if (auto* clip = dynamic_cast<rt::MovieClip*>(button)) clip->gotoAndStop(1);
}

void PlayMusic::stopMusic() {
    _soundCh.pause();
    rt::stopAllSounds();
}

void PlayMusic::continueMusic() {
    _soundCh.resume();
}

void PlayMusic::exit() {
    _soundCh.stop();
    unwire();
}

void PlayMusic::unwire() {
    for (auto& weak : buttons_) {
        auto b = weak.lock();
        if (!b) continue;
        b->removeEventListener(rt::ev::mouseDown, {this, kPress});
        b->removeEventListener(rt::ev::mouseOver, {this, kOver});
        b->removeEventListener(rt::ev::mouseOut, {this, kOut});
    }
    buttons_.clear();
}

}  // namespace textbook
