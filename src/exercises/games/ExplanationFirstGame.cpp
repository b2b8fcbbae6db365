#include "exercises/games/ExplanationFirstGame.h"

#include "rt/AudioEngine.h"
#include "rt/DisplayObject.h"
#include "rt/Trace.h"
#include "shell/ContentPage.h"

namespace textbook {

ExplanationFirstGame::ExplanationFirstGame(ContentPage& host) : ActivityComponent(host) {}

void ExplanationFirstGame::init(const ActivityArgs&) {
    playExplain();
    prepare();
}

void ExplanationFirstGame::playExplain() {
    ExplanationSound::Options options;
    options.ending = MissingEnding::Paste;
    options.traceEnd = false;
    // Without the sound the library lookup's own line says so; nothing on the page reacts.
    explain_.start(*_nowThis, options, guard([this] { endExplain(); }));
}

void ExplanationFirstGame::endExplain() {
    if (wired_) return;
    wired_ = true;
    wire();
}

rt::Listener ExplanationFirstGame::onPress(rt::DisplayObject& target, std::function<void()> fn) {
    rt::Listener l =
        target.addEventListener(rt::ev::mouseDown, life(), [f = std::move(fn)](rt::Event&) { f(); });
    places_ += l;
    return l;
}

bool ExplanationFirstGame::rightsound() {
    return _ch.play(*_nowThis, "sound_right");
}

bool ExplanationFirstGame::wrongsound() {
    return _ch.play(*_nowThis, "sound_wrong");
}

void ExplanationFirstGame::endTest() {
    if (_nowCount == _requestCount) endsound();
}

void ExplanationFirstGame::endsound() {
    _endCh.play(*_nowThis, "sound_end", MissingEnding::Paste);
}

void ExplanationFirstGame::stopMusic() {
    _ch.stop();      // a right or wrong answer is not heard again
    _endCh.pause();  // an end sound that had finished keeps its end as its position
    explain_.pause();
    rt::stopAllSounds();
}

void ExplanationFirstGame::continueMusic() {
    _endCh.resume();
    explain_.resume();
}

void ExplanationFirstGame::exit() {
    places_.clear();
    unwire();
    _endCh.stop();
    _ch.stop();
    explain_.stop();
}

}  // namespace textbook
