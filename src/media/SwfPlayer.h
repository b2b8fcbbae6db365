#pragma once
// The animation-movie player (activity kind "loadSwf"): plays an item movie of the book's "swf/" folder
// stretched over the page's media box `mc_ani`, driven by the page's control bar, with the explanation
// sound, the page's "music" sound buttons, and the shared playback volume.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "common/BackgroundWatch.h"
#include "common/LibrarySounds.h"
#include "media/MediaControlBar.h"
#include "media/PlayerStart.h"
#include "rt/Loader.h"
#include "rt/MovieClip.h"
#include "shell/ActivityComponent.h"

namespace textbook {

class SwfPlayer : public ActivityComponent, private MediaControlBar::Client {
  public:
    explicit SwfPlayer(ContentPage& host);
    ~SwfPlayer() override;

    void init(const ActivityArgs& args) override;
    // The second file is empty on a one-item page; the movie plays as soon as it has loaded only when it
    // starts at once (and the explanation sound does not hold it).
    void init(const std::string& file1, const std::string& file2 = {}, PlayerStart start = PlayerStart::Held);
    void exit() override;

    // The loaded movie's main timeline, or null.
    const std::shared_ptr<rt::MovieClip>& movie() const { return _nowSwf; }
    const MediaControlBar& bar() const { return bar_; }
    // The playing flag: the movie is meant to run.
    bool isPlaying() const { return isPlay; }
    bool explanationPlaying() const { return explain_.isPlaying(); }

  private:
    // MediaControlBar::Client
    void transport(const std::string& action) override;
    void knobPressed(BarId bar) override;
    void knobReleased(BarId bar, double x) override;
    void timebarPressed(BarId bar, double x) override;
    void volumeChanged(double volume) override;
    void switchPressed(int item) override;
    rt::EventDispatcher* progressSource() override { return _nowSwf.get(); }
    void progressFrame() override { detectSwf(); }
    std::optional<std::pair<double, double>> mediaSize() override;
    void beforeFullSize(double mediaWidth, double mediaHeight) override;

    void load(const std::string& file);
    void dropMovie();
    void onComplete(const std::shared_ptr<rt::Loader>& loader);
    void onError(const std::shared_ptr<rt::Loader>& loader);
    void enterSwf();
    void detectSwf();
    void stopSwf();
    // True when the seek reached the last frame (the movie then stands on it until the next check).
    bool changeProgess(BarId bar, double x);
    void initMusicalInstruments();
    void onMusicDown(rt::Event& e);
    void handleDeactivate();
    void handleActivate();

    std::string _targetFile1, _targetFile2;
    std::shared_ptr<rt::Loader> _loader;
    std::shared_ptr<rt::MovieClip> _nowSwf;
    int ANI_FRAME = 0;
    double _aniWidth = 0, _aniHieght = 0;
    MediaControlBar bar_;
    bool isPlay = false;
    ExplanationSound explain_;
    std::shared_ptr<rt::SoundChannel> _sc;  // the sound button played last; nothing uses it again
    rt::Connections loaderConns_;
    BackgroundWatch background_;
};

}  // namespace textbook
