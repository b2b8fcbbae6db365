#pragma once
// The looping story sound of a content page ("EventImport"): the library sound "sound_story" plays from
// the page's start, begins again at each end, and pauses and resumes with the application.
#include <memory>

#include "common/LibrarySounds.h"
#include "shell/ActivityComponent.h"

namespace textbook {

class EventImport : public ActivityComponent {
  public:
    explicit EventImport(ContentPage& host);

    void init(const ActivityArgs& args) override;
    void exit() override;
    bool offersPause() const override { return true; }
    void stopMusic() override;
    void continueMusic() override;

    // The channel of the pass that plays or last played (null without the story sound).
    const std::shared_ptr<rt::SoundChannel>& channel() const { return _sc.channel(); }

  private:
    void repeatMusic();

    std::shared_ptr<rt::Sound> _sound;
    ExclusiveChannel _sc{ExclusiveChannel::PauseMode::KeepPosition};
};

}  // namespace textbook
