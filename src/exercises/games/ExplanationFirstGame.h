#pragma once
// The start that the circle-the-answer and pair-matching games share: the page's explanation sound plays
// first, and the game wires its places and buttons once, when the explanation has played to its end. A
// pause during the explanation stops it where it is and the resume plays it on, still ending in the
// wiring; without "sound_explain" the game never reacts. Right and wrong answers are one-shot sounds, the
// end of the game has its own channel that pauses and resumes.
#include <string>

#include "common/FeedbackSound.h"
#include "common/LibrarySounds.h"
#include "rt/EventDispatcher.h"
#include "shell/ActivityComponent.h"

namespace rt {
class DisplayObject;
}

namespace textbook {

class ExplanationFirstGame : public ActivityComponent {
  public:
    void init(const ActivityArgs& args) final;
    void exit() final;
    bool offersPause() const final { return true; }
    void stopMusic() final;
    void continueMusic() final;

    // True once the explanation has ended and the game has wired itself.
    bool isWired() const { return wired_; }
    int requestCount() const { return _requestCount; }
    int nowCount() const { return _nowCount; }
    const ExclusiveChannel& endChannel() const { return _endCh; }

  protected:
    explicit ExplanationFirstGame(ContentPage& host);

    // Sets the page's pieces to their start, whether or not the explanation plays.
    virtual void prepare() = 0;
    // Wires the places and buttons, counting the answers needed (`_requestCount`).
    virtual void wire() = 0;
    // Drops what `wire` armed beyond `places_`.
    virtual void unwire() {}

    // A press on `target` runs `fn` until the game ends (or the handle is removed).
    rt::Listener onPress(rt::DisplayObject& target, std::function<void()> fn);
    // One-shot sounds; false when the library lacks them.
    bool rightsound();
    bool wrongsound();
    // Plays the end sound when the answers found reach the answers needed.
    void endTest();

    int _requestCount = 0;
    int _nowCount = 0;
    rt::Connections places_;  // the presses of the places and buttons, dropped at exit

  private:
    void playExplain();
    void endExplain();
    void endsound();

    bool wired_ = false;
    ExplanationSound explain_;
    FeedbackSound _ch{FeedbackSound::Mode::OneShot, MissingEnding::Paste};
    ExclusiveChannel _endCh{ExclusiveChannel::PauseMode::KeepPosition};
};

}  // namespace textbook
