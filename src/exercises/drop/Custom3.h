#pragma once
// Three-target drop ("custom3"): three pieces `move1` to `move3` and three drop targets `hit1` to `hit3`.
// At the release the pixel-accurate overlap test finds the first target, `hit1` first, that the piece
// touches: its own target shows it (frame 2) with "sound_ans", another plays "sound_wrong". The answer
// button `btn_ans` shows all three answers, or puts the exercise back to its start.
#include <memory>

#include "common/AnswerToggle.h"
#include "common/FeedbackSound.h"
#include "exercises/drop/ReturnHomeDrag.h"
#include "shell/ActivityComponent.h"

namespace rt {
class MovieClip;
}

namespace textbook {

class Custom3 : public ActivityComponent {
  public:
    explicit Custom3(ContentPage& host) : ActivityComponent(host) {}

    void init(const ActivityArgs& args) override;
    void exit() override;
    bool offersPause() const override { return true; }
    void stopMusic() override;
    void continueMusic() override {}

    const FeedbackSound& feedback() const { return _sound; }
    // Whether the answers show.
    bool answersShown() const { return _ans.shown(); }

    static constexpr int PIECES = 3;

  private:
    void onMove(rt::MovieClip& piece);
    void onRelease(rt::DisplayObject& piece);
    // After the flip: every target filled by the pupil puts the exercise back to its start.
    bool decideAnswers(bool show) const;
    void showAnswers(bool show);
    void playAnsSound();
    void playWrongSound();

    std::shared_ptr<rt::MovieClip> piece(int n) const;
    std::shared_ptr<rt::MovieClip> target(int n) const;

    ReturnHomeDrag drag_;
    AnswerToggle _ans;
    FeedbackSound _sound{FeedbackSound::Mode::OneShot, MissingEnding::Paste};
};

}  // namespace textbook
