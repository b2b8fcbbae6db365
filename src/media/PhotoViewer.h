#pragma once
// The photo series of a content page ("PhotoViewer"): the frames of `photoFrame` paged with two arrows, each
// page speaking its voice clip, starting its topmost clip and playing the activity's item (a movie or a
// video) in its holder; around them looping background music, a page animation and the explanation sound.
#include <memory>
#include <string>

#include "common/LibrarySounds.h"
#include "rt/EventDispatcher.h"
#include "shell/ActivityComponent.h"

namespace rt {
class DisplayObject;
class Loader;
class MovieClip;
class Video;
class VideoStream;
}  // namespace rt

namespace textbook {

class PhotoViewer : public ActivityComponent {
  public:
    explicit PhotoViewer(ContentPage& host);
    ~PhotoViewer() override;

    void init(const ActivityArgs& args) override;
    void exit() override;
    bool offersPause() const override { return true; }
    void stopMusic() override;
    void continueMusic() override;

    // What the activity holds now.
    int nowFrame() const { return _nowFrame; }
    bool photoMode() const { return _nowType; }
    bool aniPlay() const { return _aniPlay; }
    bool vocalPlay() const { return _vocalPlay; }
    bool videoPlaying() const { return isPlay; }
    rt::MovieClip* activeItem() const;
    rt::MovieClip* loadedMovie() const;
    const std::shared_ptr<rt::Loader>& loader() const { return _loader; }
    const std::shared_ptr<rt::VideoStream>& videoStream() const { return stream; }
    const ExplanationSound& explanation() const { return explain_; }

  private:
    std::shared_ptr<rt::MovieClip> hostClip(const std::string& name) const;
    void wireArrow(const std::shared_ptr<rt::DisplayObject>& arrow);
    void btnHandler(rt::Event& e);
    void onArrowOver(rt::Event& e);
    void onArrowOut(rt::Event& e);
    void showTurnedPage();
    void leavePage();
    void judgeBtn();
    void judgeMovie();
    void judgeVideo();
    void loadSwf(const std::shared_ptr<rt::MovieClip>& holder);
    void onComplete();
    void onError();
    void dropLoader();
    void loadVideo(const std::shared_ptr<rt::MovieClip>& holder);
    void statusHandler(rt::Event& e);
    void metadataHandler(rt::Event& e);
    void flvFinish();
    // What becomes of the item video's stream when the viewer lets go of it.
    enum class StreamEnd {
        Close,      // closed, as when its page is left or another video takes its place
        LeaveOpen,  // left open, so that the surface keeps showing its picture until the page is left
    };
    void dropStream(StreamEnd end);
    void findVocal();
    void endVocal();
    void switchAni();
    void overAniEnd();
    void startMusicClip(MusicClip& music, const std::string& name);

    std::string _targetFile;
    bool itemNamed_ = false;
    std::shared_ptr<rt::MovieClip> _photoFrame;
    std::shared_ptr<rt::DisplayObject> btnLeft_, btnRight_, btnAni_;
    int _maxFrame = 1;
    int _nowFrame = 1;
    bool _nowType = true;  // photo mode
    std::weak_ptr<rt::MovieClip> tmpObj;
    MusicClip vocal_;
    bool _vocalPlay = false;
    std::shared_ptr<rt::Loader> _loader;
    std::weak_ptr<rt::MovieClip> swfHolder_;
    std::shared_ptr<rt::MovieClip> _nowSwf;
    double _oriW = 0, _oriH = 0;
    std::shared_ptr<rt::Video> _video;
    std::shared_ptr<rt::VideoStream> stream;
    bool isPlay = false;
    bool _aniPlay = false;
    MusicClip bgm_, bgm2_;
    ExplanationSound explain_;

    rt::Connections arrows_;   // presses and hovers of the arrows
    rt::Connections page_;     // btn_ani and "overAni"
    rt::Connections loading_;  // the item movie's load
    rt::Connections video_;    // the item video's notifications
};

}  // namespace textbook
