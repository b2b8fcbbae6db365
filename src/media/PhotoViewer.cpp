/*
 * Runs a page series in one of two modes, photo pages or the page animation, with _nowType telling
 * which. A page turn keeps an order: leavePage silences and releases what the old frame owned, the
 * frame moves, and showTurnedPage looks up arrows, item, video and voice on the new frame. Items
 * arrive by two routes: movie bytes through a loader whose completion puts the movie into its
 * holder, and video through a stream attached to a surface. Pausing and resuming read the same
 * flags without changing them, so continueMusic can restart what stopMusic halted.
 */
#include "media/PhotoViewer.h"

#include <cstdio>

#include "rt/Loader.h"
#include "rt/MovieClip.h"
#include "rt/Trace.h"
#include "rt/Video.h"
#include "rt/VideoStream.h"
#include "shell/ContentPage.h"
#include "shell/bytesContent.h"

namespace textbook {

namespace {
// A null object, or one that is not a clip, is passed over, since the cast then gives null.
void showFrame(rt::DisplayObject* obj, int frame) {
    if (auto* clip = dynamic_cast<rt::MovieClip*>(obj)) clip->gotoAndStop(frame);
}

// The clips among a container's children, topmost first.
std::vector<std::shared_ptr<rt::MovieClip>> clipsFromTop(const rt::DisplayObjectContainer& c) {
    // The result holds its own references, so a caller may change the display list while walking
    // it. Children a, mc_ani, b come out as b, mc_ani, a, because the last child is drawn on top.
    std::vector<std::shared_ptr<rt::MovieClip>> out;
    const auto& kids = c.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(*it)) out.push_back(clip);
    return out;
}
}  // namespace

PhotoViewer::PhotoViewer(ContentPage& host) : ActivityComponent(host) {}

PhotoViewer::~PhotoViewer() = default;

rt::MovieClip* PhotoViewer::activeItem() const {
    // The item is held weakly: this is null when none is set or the clip is gone, and the returned
    // pointer does not keep the clip alive.
    return tmpObj.lock().get();
}

rt::MovieClip* PhotoViewer::loadedMovie() const {
    return _nowSwf.get();
}

std::shared_ptr<rt::MovieClip> PhotoViewer::hostClip(const std::string& name) const {
    return _nowThis->childAs<rt::MovieClip>(name);
}

void PhotoViewer::init(const ActivityArgs& args) {
    _targetFile = args.files.empty() ? std::string() : args.files.front();
    // Taken from the item's name, not from the file list; loadSwf loads nothing while this is
    // false.
    itemNamed_ = !args.item.empty();
    _photoFrame = required().clip("photoFrame");
    if (_photoFrame) {
        _photoFrame->gotoAndStop(1);
        _maxFrame = _photoFrame->totalFrames();
    }
    // A page without one of the arrows simply has no such arrow.
    btnLeft_ = required().child("btn_left");
    btnRight_ = required().child("btn_right");
    wireArrow(btnLeft_);
    wireArrow(btnRight_);
    if (btnLeft_) btnLeft_->setVisible(false);
    if (btnRight_ && _maxFrame == 1) btnRight_->setVisible(false);

    page_ += _nowThis->addEventListener("overAni", [this](rt::Event&) { overAniEnd(); });
    _aniPlay = true;

    findVocal();
    judgeMovie();
    judgeVideo();

    ExplanationSound::Options explain;
    explain.ending = MissingEnding::Paste;
    explain.wholeMilliseconds = true;
    explain_.start(*_nowThis, explain);

    btnAni_ = _nowThis->getChildByName("btn_ani");
    // Only a page with this button has a second mode. Its frame 1 stands for photo mode and 2 for
    // the animation; mc_ani waits hidden because the series opens on its photos.
    if (btnAni_) {
        showFrame(btnAni_.get(), 1);
        btnAni_->setButtonMode(true);
        btnAni_->takePressesAsWhole();
        page_ += btnAni_->addEventListener(rt::ev::mouseDown, [this](rt::Event&) { switchAni(); });
        startMusicClip(bgm2_, "bgm2");
        if (auto ani = required().clip("mc_ani")) {
            ani->stop();
            ani->setVisible(false);
        }
    }
    startMusicClip(bgm_, "bgm");
}

void PhotoViewer::startMusicClip(MusicClip& music, const std::string& name) {
    if (!music.attach(*_nowThis, name, MusicClip::End::Loop)) return;
    music.clip()->setVisible(false);
    music.clip()->play();
}

void PhotoViewer::wireArrow(const std::shared_ptr<rt::DisplayObject>& arrow) {
    if (!arrow) return;
    arrow->takePressesAsWhole();
    arrow->setButtonMode(true);
    showFrame(arrow.get(), 1);
    arrows_ += arrow->addEventListener(rt::ev::mouseDown, [this](rt::Event& e) { btnHandler(e); });
    arrows_ += arrow->addEventListener(rt::ev::mouseOver, [this](rt::Event& e) { onArrowOver(e); });
    arrows_ += arrow->addEventListener(rt::ev::mouseOut, [this](rt::Event& e) { onArrowOut(e); });
}

void PhotoViewer::onArrowOver(rt::Event& e) {
    showFrame(e.currentObject(), 2);
}

void PhotoViewer::onArrowOut(rt::Event& e) {
    showFrame(e.currentObject(), 1);
}

void PhotoViewer::btnHandler(rt::Event& e) {
    if (!_photoFrame) return;
    rt::DisplayObject* arrow = e.currentObject();
    if (arrow == btnLeft_.get()) {
        if (!_nowType || _photoFrame->currentFrame() == 1) return;
        --_nowFrame;
        // The old page is left before the frame moves, while its voice and holders are still the
        // ones on display.
        leavePage();
        _photoFrame->prevFrame();
        showTurnedPage();
    } else if (arrow == btnRight_.get()) {
        if (_nowFrame == _maxFrame) return;
        ++_nowFrame;
        leavePage();
        if (_nowType) {
            _photoFrame->nextFrame();
            showTurnedPage();
        }
    }
}

void PhotoViewer::showTurnedPage() {
    judgeBtn();
    judgeMovie();
    judgeVideo();
    findVocal();
}

void PhotoViewer::leavePage() {
    if (auto* v = vocal_.clip()) v->stop();
    // vocal_ can stay attached to this clip when the next page has no voice; the cleared flag
    // keeps pause and resume off it.
    _vocalPlay = false;
    dropLoader();
    if (stream) stream->pause();
    dropStream(StreamEnd::Close);
    _video.reset();
    isPlay = false;
    if (auto item = tmpObj.lock()) item->stop();
    // A page that is no longer shown has no active item for a later pause or resume to move.
    tmpObj.reset();
}

void PhotoViewer::judgeBtn() {
    if (!_photoFrame) return;
    int frame = _photoFrame->currentFrame();
    // Judged from the frame itself: of three pages, the first shows only the right arrow, the
    // second both, the third only the left. This also brings back the arrows that switchAni hid.
    if (btnRight_) btnRight_->setVisible(frame != _photoFrame->totalFrames());
    if (btnLeft_) btnLeft_->setVisible(frame != 1);
}

// Scans from the top, starting each clip at frame 2, and ends at the first one not named mc_ani.
// With mc_ani above clip a above clip b, mc_ani takes the movie, a plays from frame 2 and b is
// left untouched.
void PhotoViewer::judgeMovie() {
    tmpObj.reset();
    if (!_photoFrame) return;
    for (const auto& clip : clipsFromTop(*_photoFrame)) {
        tmpObj = clip;
        clip->gotoAndPlay(2);
        if (clip->name() != "mc_ani") break;
        loadSwf(clip);
    }
}

// Makes the same kind of scan for mc_movie and has the last word on tmpObj, as it runs after
// judgeMovie. With mc_ani on top the scan ends there and mc_ani is the active item; with mc_movie
// above clip a, mc_movie takes the video and a becomes the active item.
void PhotoViewer::judgeVideo() {
    tmpObj.reset();
    if (!_photoFrame) return;
    for (const auto& clip : clipsFromTop(*_photoFrame)) {
        tmpObj = clip;
        if (clip->name() != "mc_movie") break;
        loadVideo(clip);
    }
}

void PhotoViewer::loadSwf(const std::shared_ptr<rt::MovieClip>& holder) {
    // Measured before anything is loaded, because this box is what onComplete fits the movie to.
    _oriW = holder->width();
    _oriH = holder->height();
    if (!itemNamed_) {
        rt::trace("未填寫外loadSwf檔名");
        return;
    }
    // The file is read before dropLoader runs, so a failed read leaves an earlier holder's load in
    // place.
    std::vector<std::uint8_t> bytes;
    try {
        bytes = bytesContent::read(_targetFile);
    } catch (const std::exception&) {
        return;  // a missing or unreadable item loads nothing and says nothing
    }
    // One movie per page: a second holder takes the load over.
    dropLoader();
    _loader = std::make_shared<rt::Loader>();
    swfHolder_ = holder;
    auto& info = _loader->contentLoaderInfo();
    loading_ += info.addEventListener(rt::ev::complete, [this](rt::Event&) { onComplete(); });
    loading_ += info.addEventListener(rt::ev::ioError, [this](rt::Event&) { onError(); });
    _loader->loadBytes(std::move(bytes));
}

void PhotoViewer::onComplete() {
    rt::trace("onComplete");
    loading_.clear();
    if (!_loader) return;
    _nowSwf = _loader->contentClip();
    if (!_nowSwf) return;
    _nowSwf->play();
    auto holder = swfHolder_.lock();
    if (!holder) return;
    // The holder first goes back to its measured box at scale 1, and keeps that size if the movie
    // reports none.
    holder->setScaleX(1);
    holder->setScaleY(1);
    if (holder->width() != _oriW) holder->setWidth(_oriW);
    if (holder->height() != _oriH) holder->setHeight(_oriH);
    const rt::LoaderInfo& info = _loader->contentLoaderInfo();
    rt::trace("ori:" + rt::formatNumber(holder->width()) + "&" + rt::formatNumber(holder->height()));
    rt::trace("ani:" + rt::formatNumber(info.width()) + "&" + rt::formatNumber(info.height()));
    // Width and height are fitted separately: a movie of another shape is stretched over the box.
    if (info.width() > 0 && info.height() > 0) {
        // A 320 by 240 box and a 640 by 240 movie give scales of 0.5 and 1.
        holder->setScaleX(_oriW / info.width());
        holder->setScaleY(_oriH / info.height());
    }
    _loader->setX(0);
    _loader->setY(0);
    holder->addChild(_loader);
}

void PhotoViewer::onError() {
    // With _nowSwf still null, pause and resume turn to the active clip instead of a movie.
    loading_.clear();
    rt::trace("路徑錯誤");
}

void PhotoViewer::dropLoader() {
    loading_.clear();
    if (_loader) {
        // Also abandons a load still under way, so its movie is never shown.
        _loader->unloadAndStop();
        if (auto* parent = _loader->parent()) parent->removeChild(_loader.get());
        _loader.reset();
    }
    _nowSwf.reset();
    swfHolder_.reset();
}

void PhotoViewer::loadVideo(const std::shared_ptr<rt::MovieClip>& holder) {
    if (stream) stream->pause();
    dropStream(StreamEnd::Close);
    _video = rt::make<rt::Video>();
    auto s = rt::VideoStream::create();
    holder->addChild(_video);
    _video->attachStream(s);
    // Measured with the surface already inside the holder.
    double w = holder->width(), h = holder->height();
    _video->setWidth(w);
    _video->setHeight(h);
    stream = s;
    // Listened for before play, so that metadata raised during opening is not missed.
    video_ += s->addEventListener(rt::ev::videoMetadata, [this](rt::Event& e) { metadataHandler(e); });
    s->play(_targetFile);
    video_ += s->addEventListener(rt::ev::videoStatus, [this](rt::Event& e) { statusHandler(e); });
    rt::trace(rt::formatNumber(_video->videoHeight()) + " " + rt::formatNumber(_video->videoWidth()));
    // The flag is true just while a stream is held: leavePage, flvFinish and exit give up both
    // together.
    isPlay = true;
}

void PhotoViewer::metadataHandler(rt::Event& e) {
    auto* meta = dynamic_cast<rt::VideoMetaEvent*>(&e);
    // Metadata that reports no duration makes the stream jump to 2; otherwise the position is left
    // alone.
    if (meta && !meta->duration && stream) stream->seek(2);
}

void PhotoViewer::statusHandler(rt::Event& e) {
    auto* status = dynamic_cast<rt::VideoStatusEvent*>(&e);
    if (!status || !stream) return;
    if (status->code == rt::VideoStatusEvent::playStarted) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.3f", stream->time());
        rt::trace(std::string("Start [") + buf + " seconds]");
    } else if (status->code == rt::VideoStatusEvent::playStopped) {
        flvFinish();
    }
}

void PhotoViewer::flvFinish() {
    // Cleared so that continueMusic does not restart a video that has run out.
    isPlay = false;
    if (stream) {
        stream->pause();
        stream->seek(0);
    }
    // Forgotten but left open, so the surface shows the first picture until the page is left.
    dropStream(StreamEnd::LeaveOpen);
}

void PhotoViewer::dropStream(StreamEnd end) {
    // The listeners go first, so nothing raised by closing comes back to the handlers here.
    video_.clear();
    if (stream && end == StreamEnd::Close) stream->close();
    stream.reset();
}

void PhotoViewer::findVocal() {
    if (!_photoFrame) return;
    auto voice = _photoFrame->childAs<rt::MovieClip>("mc_vocal");
    if (!voice) return;
    // The end callback is in place before the voice starts. It clears _vocalPlay, after which
    // pause and resume leave the finished voice alone.
    vocal_.attach(voice, MusicClip::End::StopOnLast, [this] { endVocal(); });
    voice->play();
    _vocalPlay = true;
}

void PhotoViewer::endVocal() {
    _vocalPlay = false;
    rt::trace("endVocal");
}

void PhotoViewer::switchAni() {
    auto ani = hostClip("mc_ani");
    if (_nowType) {
        // The photo page gives way to the animation: its voice, item and video end with it.
        leavePage();
        showFrame(btnAni_.get(), 2);
        if (ani) {
            ani->setVisible(true);
            ani->gotoAndPlay(1);
        }
        if (btnLeft_) btnLeft_->setVisible(false);
        if (btnRight_) btnRight_->setVisible(false);
        _nowType = false;
        if (auto b2 = hostClip("bgm2")) b2->stop();
    } else {
        _nowType = true;
        showFrame(btnAni_.get(), 1);
        if (ani) {
            ani->gotoAndStop(1);
            ani->setVisible(false);
        }
        // Photo page 1 is shown anew, its voice from the start even when the series stood on it.
        if (auto* v = vocal_.clip(); v && _photoFrame && v->parent() == _photoFrame.get()) v->gotoAndStop(1);
        if (_photoFrame) _photoFrame->gotoAndStop(1);
        // Counter and frame return to 1 together, since btnHandler tests the counter for the right
        // arrow and the frame itself for the left.
        _nowFrame = 1;
        showTurnedPage();
        if (auto b2 = hostClip("bgm2")) b2->play();
    }
}

void PhotoViewer::overAniEnd() {
    // From here on stopMusic, continueMusic and exit leave mc_ani alone.
    _aniPlay = false;
}

void PhotoViewer::stopMusic() {
    rt::trace("stopMusic");
    // Just one of the two is halted: the loaded movie if there is one, otherwise the active clip.
    if (_nowSwf)
        _nowSwf->stop();
    else if (auto item = tmpObj.lock())
        item->stop();
    if (auto b = hostClip("bgm")) b->stop();
    if (_vocalPlay)
        if (auto* v = vocal_.clip()) v->stop();
    if (isPlay && stream) stream->pause();
    if (!_nowType && _aniPlay)
        if (auto ani = hostClip("mc_ani")) ani->stop();
    explain_.pause();
    if (_nowType)
        if (auto b2 = hostClip("bgm2")) b2->stop();
}

void PhotoViewer::continueMusic() {
    rt::trace("continueMusic");
    // Mirrors stopMusic test for test; a condition changed in one must change in the other, or
    // something stays silent or starts unasked.
    if (_nowSwf)
        _nowSwf->play();
    else if (auto item = tmpObj.lock())
        item->play();
    if (auto b = hostClip("bgm")) b->play();
    if (_vocalPlay)
        if (auto* v = vocal_.clip()) v->play();
    if (isPlay && stream) stream->resume();
    if (!_nowType && _aniPlay)
        if (auto ani = hostClip("mc_ani")) ani->play();
    explain_.resume();
    if (_nowType)
        if (auto b2 = hostClip("bgm2")) b2->play();
}

void PhotoViewer::exit() {
    if (auto b2 = hostClip("bgm2")) b2->stop();
    arrows_.clear();
    if (auto* v = vocal_.clip()) v->stop();
    if (!_nowType && _aniPlay)
        if (auto ani = hostClip("mc_ani")) ani->gotoAndStop(1);
    if (isPlay) {
        if (stream) stream->pause();
        dropStream(StreamEnd::Close);
        isPlay = false;
    }
    loading_.clear();
    if (_nowSwf) _nowSwf->stop();
    _nowSwf.reset();
    if (_loader) _loader->close();
    _loader.reset();
    explain_.exit();
    page_.clear();
}

}  // namespace textbook
