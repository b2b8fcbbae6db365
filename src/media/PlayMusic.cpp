/*
 * Turns each child whose name begins with "music" into a button and plays the sound derived from
 * that name on one exclusive channel, which also carries out the pausing, resuming and stopping.
 * The wiring is done once in init, and playSound finds its button through the event.
 */
#include "media/PlayMusic.h"

#include "common/HoverFrames.h"
#include "rt/AudioEngine.h"
#include "rt/MovieClip.h"
#include "shell/ContentPage.h"

namespace textbook {

namespace {
const std::string kButtonPrefix = "music";
}  // namespace

PlayMusic::PlayMusic(ContentPage& host) : ActivityComponent(host) {}

void PlayMusic::init(const ActivityArgs&) {
    ContentPage& page = *_nowThis;
    bool anyButton = false;
    for (int i = page.numChildren() - 1; i >= 0; --i) {
        auto child = page.getChildAt(i);
        // The prefix must stand at the very start: "music2" is a button, "bgmusic" is not.
        if (!child || child->name().rfind(kButtonPrefix, 0) != 0) continue;
        anyButton = true;
        if (auto* clip = dynamic_cast<rt::MovieClip*>(child.get())) {
            // Presses and hovers land on the clip itself, whatever it is drawn of.
            clip->takePressesAsWhole();
            clip->gotoAndStop(1);
            clip->setButtonMode(true);
        }
        listen(*child, rt::ev::mouseDown, [this](rt::Event& e) { playSound(e); });
        auto hover = hoverFrames();
        listen(*child, rt::ev::mouseOver, hover.enter);
        listen(*child, rt::ev::mouseOut, hover.leave);
    }
    // The page does nothing without one.
    if (!anyButton) required().missing(kButtonPrefix + "*");
}

void PlayMusic::playSound(rt::Event& e) {
    rt::DisplayObject* button = e.currentObject();
    if (!button) return;
    _soundCh.play(*_nowThis, numberedSoundName("sound_", button->name(), kButtonPrefix),
                  MissingEnding::Cancel);
}

void PlayMusic::stopMusic() {
    _soundCh.pause();
    // The general stop also silences sounds that this channel did not start; continueMusic brings
    // back the channel's alone.
    rt::stopAllSounds();
}

void PlayMusic::continueMusic() {
    _soundCh.resume();
}

void PlayMusic::exit() {
    _soundCh.stop();
}

}  // namespace textbook
