#pragma once
// The praise page ("custom8"): a press on `goodBtn` plays the praise sound, one at a time. Going to the
// background silences every sound of the application, and coming back restarts none.
#include "common/FeedbackSound.h"
#include "shell/ActivityComponent.h"

namespace textbook {

class Custom8 : public ActivityComponent {
  public:
    explicit Custom8(ContentPage& host);

    void init(const ActivityArgs& args) override;
    void exit() override;
    bool offersPause() const override { return true; }
    void stopMusic() override;
    void continueMusic() override;

    const FeedbackSound& praise() const { return _goodCh; }

  private:
    void goodSnd();

    FeedbackSound _goodCh{FeedbackSound::Mode::Exclusive, MissingEnding::Paste};
};

}  // namespace textbook
