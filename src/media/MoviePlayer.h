#pragma once
// The video player (activity kind "loadVideo"): plays a local video of the book's "video/" folder inside
// the page's media box `mc_ani`, driven by the page's control bar, with the optional cover `mc_block`, the
// explanation sound, the shared playback volume and the music book's way of ending and restarting.
#include <memory>
#include <string>

#include "common/BackgroundWatch.h"
#include "common/LibrarySounds.h"
#include "media/MediaControlBar.h"
#include "media/PlayerStart.h"
#include "rt/Video.h"
#include "rt/VideoStream.h"
#include "shell/ActivityComponent.h"

namespace textbook {

class MoviePlayer : public ActivityComponent, private MediaControlBar::Client {
  public:
    explicit MoviePlayer(ContentPage& nowThis);
    ~MoviePlayer() override;

    void init(const ActivityArgs& args) override;
    // The second file is empty on a one-video page; the video plays at once when it starts at once or the
    // page has the two-item switch, unless the explanation sound holds it.
    void init(const std::string& file1, const std::string& file2 = {}, PlayerStart start = PlayerStart::Held);
    void exit() override;

    const std::shared_ptr<rt::VideoStream>& videoStream() const { return stream; }
    const std::shared_ptr<rt::Video>& video() const { return _video; }
    const MediaControlBar& bar() const { return bar_; }
    // The playing flag: the video is meant to run.
    bool isPlaying() const { return isPlay; }
    double totalTime() const { return _totalTime; }
    bool opened() const { return onPlay; }

  private:
    // MediaControlBar::Client
    void transport(const std::string& action) override;
    void knobPressed(BarId bar) override;
    void knobReleased(BarId bar, double x) override;
    void timebarPressed(BarId bar, double x) override;
    void volumeChanged(double volume) override;
    void switchPressed(int item) override;
    rt::EventDispatcher* progressSource() override;
    void progressFrame() override { updataTimeLine(); }
    void beforeFullSize(double mediaWidth, double mediaHeight) override;
    void afterFullSize() override;

    bool isMusicBook() const;
    // The item now chosen: the one whose switch button is selected, else the one pressed last, else the
    // first.
    int currentItem() const;
    const std::string& fileOf(int item) const { return item == 1 ? _targetFile2 : _targetFile1; }
    // Closes the stream and plays a file on it from its start.
    void playFile(int item);
    void reopen();
    // The time for a fraction of the whole; 0 while the total time is not known.
    double timeAt(double f) const;
    bool totalKnown() const;
    void showCover(bool shown);
    void statusHandler(rt::Event& e);
    void metadataHandler(rt::Event& e);
    void flvFinish();
    void updataTimeLine();
    void handleDeactivate();
    void handleActivate();

    std::string _targetFile1, _targetFile2;
    bool isPlay = false;
    bool onPlay = false;
    std::shared_ptr<rt::VideoStream> stream;
    std::shared_ptr<rt::Video> _video;
    double _totalTime;
    int playingItem_ = 0;  // the item on the stream now
    MediaControlBar bar_;
    ExplanationSound explain_;
    rt::Connections streamConns_;
    BackgroundWatch background_;
};

}  // namespace textbook
