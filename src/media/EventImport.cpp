#include "media/EventImport.h"

#include "shell/ContentPage.h"

namespace textbook {

namespace {
// The first pass starts just after the sound's beginning, as the pages were made to expect.
constexpr double kFirstPassStartMs = 1;
}  // namespace

EventImport::EventImport(ContentPage& host) : ActivityComponent(host) {}

void EventImport::init(const ActivityArgs&) {
    _sound = lookupSound(*_nowThis, "sound_story", MissingEnding::Paste);
    if (!_sound) return;
    _sc.play(
        _sound, [this] { repeatMusic(); }, kFirstPassStartMs);
}

void EventImport::repeatMusic() {
    _sc.play(_sound, [this] { repeatMusic(); });
}

void EventImport::stopMusic() {
    if (_sound) _sc.pause();
}

void EventImport::continueMusic() {
    // The resumed pass keeps the end handler, so the loop goes on from 0 after it.
    if (_sound) _sc.resume();
}

void EventImport::exit() {
    if (_sound) _sc.stop();
}

}  // namespace textbook
