#pragma once
// The word-card deck ("wordTime"): card n is frame n of the page's `mc_card`. `btn_prev` and `btn_next`
// step through the deck and are hidden at its ends; `btn_read` reads the shown card aloud with the library
// sound "sound_" + its number, which pauses and resumes with the application.
#include <memory>

#include "common/LibrarySounds.h"
#include "shell/ActivityComponent.h"

namespace rt {
class DisplayObject;
class MovieClip;
}  // namespace rt

namespace textbook {

class WordCard : public ActivityComponent {
  public:
    explicit WordCard(ContentPage& host);

    void init(const ActivityArgs& args) override;
    void exit() override;
    bool offersPause() const override { return true; }
    void stopMusic() override;
    void continueMusic() override;

    int shownCard() const { return _nowFrame; }
    // The card sound's channel (stopped before each lookup, so a missing sound also silences it).
    const ExclusiveChannel& channel() const { return _ch; }

  private:
    void onPrevBtnDown();
    void onNextBtnDown();
    void onReadBtnDown();
    void showCard(int n);

    std::shared_ptr<rt::MovieClip> _cardMc;
    std::shared_ptr<rt::DisplayObject> _prevBtn, _nextBtn, _readBtn;
    int _topFrame = 1;
    int _finalFrame = 1;
    int _nowFrame = 1;
    ExclusiveChannel _ch{ExclusiveChannel::PauseMode::KeepPosition};
};

}  // namespace textbook
