#pragma once
// The sound buttons of a content page ("playMusic"): each child named "music..." plays its numbered
// library sound "sound_...", one at a time, paused and resumed with the application.
#include "common/LibrarySounds.h"
#include "shell/ActivityComponent.h"

namespace rt {
class Event;
}  // namespace rt

namespace textbook {

class PlayMusic : public ActivityComponent {
  public:
    explicit PlayMusic(ContentPage& host);

    void init(const ActivityArgs& args) override;
    void exit() override;
    bool offersPause() const override { return true; }
    void stopMusic() override;
    void continueMusic() override;

    // The exclusive channel and the sound last started on it.
    const ExclusiveChannel& channel() const { return _soundCh; }

  private:
    void playSound(rt::Event& e);

    ExclusiveChannel _soundCh{ExclusiveChannel::PauseMode::KeepPosition};
};

}  // namespace textbook
