#pragma once
// The music-with-animation player ("MusicWithAni"): the page's music clip `mc_music` with the animation
// `mc_ani` playing and stopping along with it, driven by the page's control bar and a horizontal volume
// line of its own; the volume starts at the shell's playback volume and stays on this page.
#include <memory>

#include "media/MusicBarPlayer.h"
#include "rt/EventDispatcher.h"

namespace textbook {

class MusicWithAni : public MusicBarPlayer {
  public:
    // The volume knob's x at silence and at full volume.
    static constexpr int VOLUME_MIN = 698;
    static constexpr int VOLUME_MAX = 755;

    explicit MusicWithAni(ContentPage& host);
    ~MusicWithAni() override;

    void init(const ActivityArgs& args) override;
    void exit() override;

  private:
    // MediaControlBar::Client
    void transport(const std::string& action) override;

    void onMusicStop() override;
    // The music and the animation together.
    void playMedium() override;
    void stopMedium() override;
    void vollineHandler();
    void onVollineUp();
    void onVolBarDown();
    void changeVolume();
    void showVolume();
    void endVolumeDrag();

    std::shared_ptr<rt::MovieClip> ani_;
    std::shared_ptr<rt::DisplayObject> volLine_;
    std::shared_ptr<rt::DisplayObject> volBar_;
    rt::Connections volumeConns_;
    rt::Listener volumeRelease_;
    bool volumeDragging_ = false;
};

}  // namespace textbook
