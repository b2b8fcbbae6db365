#pragma once
// Five-target drop ("custom11"): five drop targets `hit1` to `hit5`, tested in that order; only the piece
// named "photo" + N is right on `hitN`, which then shows it (frame N + 1) with "sound_good"; a wrong piece
// gets "sound_bad" and goes back. `clearBtn` empties every target. There is no eraser.
#include "common/FeedbackSound.h"
#include "exercises/drop/ReturnHomeDrag.h"
#include "shell/ActivityComponent.h"

namespace rt {
class MovieClip;
}

namespace textbook {

class Custom11 : public ActivityComponent {
  public:
    explicit Custom11(ContentPage& host) : ActivityComponent(host) {}

    void init(const ActivityArgs& args) override;
    void exit() override;
    bool offersPause() const override { return true; }
    void stopMusic() override;
    void continueMusic() override {}

    const FeedbackSound& feedback() const { return _sound; }

    static constexpr int TARGETS = 5;

  private:
    void onDrag(rt::MovieClip& piece);
    void onStopDrag(rt::DisplayObject& piece);
    void _clear();
    void goodSnd();
    void badSnd();

    ReturnHomeDrag drag_;
    // One channel for both sounds: a new one cuts the one before it short.
    FeedbackSound _sound{FeedbackSound::Mode::Exclusive, MissingEnding::Paste};
};

}  // namespace textbook
