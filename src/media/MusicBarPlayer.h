#pragma once
// What the two players of a page's own music clip share: `mc_music` as the medium of the page's control
// bar, its frame the position of the music and its frame count the length, sought by the bar, shown on
// it each frame, ended by a hook on its last frame, paused and resumed with the application.
#include <memory>

#include "common/LibrarySounds.h"
#include "media/MediaControlBar.h"
#include "rt/MovieClip.h"
#include "shell/ActivityComponent.h"

namespace textbook {

class MusicBarPlayer : public ActivityComponent, protected MediaControlBar::Client {
  public:
    ~MusicBarPlayer() override;

    bool offersPause() const override { return true; }
    // While the playing flag is set the music stands in the background and plays on after it.
    void stopMusic() override;
    void continueMusic() override;

    // The playing flag.
    bool isPlaying() const { return _isPlay; }
    // The music's volume.
    double volume() const { return _sndTr; }
    // The page's `mc_music`, or null.
    rt::MovieClip* music() const { return _music.get(); }
    int aniFrame() const { return ANI_FRAME; }
    const MediaControlBar& bar() const { return bar_; }

    // The page bar of both: the bar's end 10 short of the progress bar's width, the knob dragged 5 short
    // of that, bounds not rounded, seeks from the pointer, a volume pop-up, no full size and no switch.
    static MediaControlBar::Settings musicBarSettings();

  protected:
    MusicBarPlayer(ContentPage& host, const MediaControlBar::Settings& settings);

    // Takes the page's `mc_music` (when there is one), reads its length and hooks its last frame.
    bool takeMusic();
    // The seek: the bar at int(f * 30) + 1 and the music at frame int(f * ANI_FRAME), playing. True when
    // it reached the last frame, whose hook has then ended the music.
    bool changeProgess(double x);
    // The music clip's last frame: back to frame 1, stopped, the flag cleared.
    virtual void onMusicStop();
    // The volume becomes the music clip's at once.
    void applyVolume(double volume);
    // What plays and stops with the transport and the knob: the music, and whatever goes along with it.
    virtual void playMedium();
    virtual void stopMedium();
    // "play": nothing while the flag is set; otherwise the medium plays on and the display follows it.
    void playPressed();

    // MediaControlBar::Client: the parts both players do alike.
    // A knob press stands the medium; the release seeks to the pointer and always ends playing.
    void knobPressed(BarId bar) override;
    void knobReleased(BarId bar, double x) override;
    // A bar press seeks the music alone.
    void timebarPressed(BarId bar, double x) override;
    rt::EventDispatcher* progressSource() override { return _music.get(); }
    void progressFrame() override { detectSwf(); }
    void volumeChanged(double volume) override { applyVolume(volume); }

    MediaControlBar bar_;
    bool _isPlay = false;  // the music is meant to run
    std::shared_ptr<rt::MovieClip> _music;
    int ANI_FRAME = 1;
    double _sndTr = 1;

  private:
    void detectSwf();

    MusicClip musicHook_;
    bool musicEnded_ = false;  // the end hook ran during the current seek
};

}  // namespace textbook
