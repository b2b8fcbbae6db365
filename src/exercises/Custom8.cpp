/*
 * Plays the praise sound on a press and stops it on pause and on leaving. Leaving stops only the
 * page's own sound, while stopMusic goes on to silence the rest.
 */
#include "exercises/Custom8.h"

#include "rt/AudioEngine.h"
#include "shell/ContentPage.h"

namespace textbook {

Custom8::Custom8(ContentPage& host) : ActivityComponent(host) {}

void Custom8::init(const ActivityArgs&) {
    if (auto button = required().child("goodBtn"))
        listen(*button, rt::ev::mouseDown, [this](rt::Event&) { goodSnd(); });
}

void Custom8::goodSnd() {
    _goodCh.play(*_nowThis, "sound_good");
}

void Custom8::stopMusic() {
    _goodCh.stop();
    rt::stopAllSounds();
}

void Custom8::continueMusic() {}

void Custom8::exit() {
    _goodCh.stop();
}

}  // namespace textbook
