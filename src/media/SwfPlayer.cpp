/*
 * Loads an item movie, stretches it over mc_ani and runs it under the control bar. isPlay says
 * whether the movie is meant to run and may be set before there is one; onComplete reads it to
 * start or hold the new movie. From then on the bar calls detectSwf through progressFrame, which
 * shows the position and ends playback on the last frame. The bar must be initialised before load,
 * because onComplete takes the box size and the volume from it.
 */
#include "media/SwfPlayer.h"

#include "common/HoverFrames.h"
#include "media/FrameArithmetic.h"
#include "rt/AudioEngine.h"
#include "rt/Files.h"
#include "rt/Player.h"
#include "rt/Stage.h"
#include "rt/Trace.h"
#include "shell/ContentPage.h"
#include "shell/Main.h"
#include "shell/bytesContent.h"

namespace textbook {

namespace {
// A seek shows the progress bars at one of this many steps.
constexpr int kSeekSteps = 30;

MediaControlBar::Settings swfSettings() {
    using Bar = MediaControlBar;
    return {.endOffset = -10,
            .dragMargin = 5,
            .maxEndOffset = 0,
            .maxDragMargin = 5,
            .seekFrom = Bar::SeekFrom::Pointer,
            .hideTimerInDrag = Bar::HideTimerInDrag::Held,
            .currentItemAtStart = Bar::CurrentItemAtStart::BtnOne};
}

bool beginsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}
}  // namespace

// The bar receives this player as its client while the members declared after bar_, isPlay and
// explain_ among them, do not exist yet, so its constructor must not call back.
SwfPlayer::SwfPlayer(ContentPage& host)
    : ActivityComponent(host), bar_(host, swfSettings(), *this, required()) {}

SwfPlayer::~SwfPlayer() {
    loaderConns_.clear();
}

void SwfPlayer::init(const ActivityArgs& args) {
    init(args.files.empty() ? std::string() : args.files[0],
         args.files.size() > 1 ? args.files[1] : std::string());
}

void SwfPlayer::init(const std::string& file1, const std::string& file2, PlayerStart start) {
    ContentPage& page = *_nowThis;
    _targetFile1 = file1;
    _targetFile2 = file2;
    rt::trace("歡迎光臨SWF播放器");
    rt::trace(rt::Files::fileUrl(file1));
    bar_.init();
    isPlay = start == PlayerStart::AtOnce;
    if (Main* shell = shellOf(page)) bar_.setVolume(shell->nowVolume());
    // The explanation holds the movie at its start, and its end does not start it.
    if (explain_.start(page)) isPlay = false;
    // This one child decides for the page: without it, other clips named "music..." stay unwired.
    if (page.getChildByName("music1")) initMusicalInstruments();
    load(_targetFile1);
    background_.start([this] { handleDeactivate(); }, [this] { handleActivate(); }, listenHook());
}

void SwfPlayer::load(const std::string& file) {
    loaderConns_.clear();
    // Replaced before anything below can fail, so an earlier load that completes late no longer
    // equals _loader and is ignored, and switchPressed has a loader to add.
    _loader = rt::make<rt::Loader>();
    // Without the media box there is nowhere to show a movie.
    if (!bar_.mcAni()) return;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = bytesContent::read(file);
    } catch (const std::exception&) {
        return;  // a missing or unreadable item loads nothing
    }
    auto loader = _loader;
    loaderConns_ += loader->contentLoaderInfo().addEventListener(
        rt::ev::complete, [this, loader](rt::Event&) { onComplete(loader); });
    loaderConns_ += loader->contentLoaderInfo().addEventListener(
        rt::ev::ioError, [this, loader](rt::Event&) { onError(loader); });
    loader->loadBytes(std::move(bytes));
}

void SwfPlayer::onComplete(const std::shared_ptr<rt::Loader>& loader) {
    if (loader != _loader) return;  // only the load started last becomes the movie
    rt::trace("onComplete");
    auto movie = loader->contentClip();
    const rt::LoaderInfo& info = loader->contentLoaderInfo();
    double w = info.width(), h = info.height();
    auto mcAni = bar_.mcAni();
    // The negated tests also refuse a size that is not a number. A refused movie never reaches
    // _nowSwf.
    if (!movie || !(w > 0) || !(h > 0) || !mcAni) {
        rt::trace("路徑錯誤");
        return;
    }
    _nowSwf = movie;
    if (isPlay)
        _nowSwf->gotoAndPlay(1);
    else
        _nowSwf->gotoAndStop(1);
    rt::trace("yo" + rt::formatNumber(_nowSwf->currentFrame()));

    // The movie's stage area covers the box that mc_ani showed when the player started.
    mcAni->setScaleX(1);
    mcAni->setScaleY(1);
    if (mcAni->width() != bar_.oriW() || mcAni->height() != bar_.oriH()) {
        mcAni->setWidth(bar_.oriW());
        mcAni->setHeight(bar_.oriH());
    }
    // A 400 by 300 box and an 800 by 300 movie give 0.5 across and 1 down.
    double hs = mcAni->width() / w, vs = mcAni->height() / h;
    rt::trace("width:" + rt::formatNumber(w) + "   height" + rt::formatNumber(h));
    if (rt::Stage* stage = _nowThis->stage())
        rt::trace("width2:" + rt::formatNumber(stage->stageWidth()) + "   height" +
                  rt::formatNumber(stage->stageHeight()));
    mcAni->setScaleX(hs);
    mcAni->setScaleY(vs);
    bar_.setPageScales(hs, vs);
    _aniWidth = w;
    _aniHieght = h;
    if (auto* box = dynamic_cast<rt::DisplayObjectContainer*>(mcAni.get())) {
        loader->setX(0);
        loader->setY(0);
        box->addChild(loader);
    }
    // Volume changes made before the movie was there reached only the bar; they take effect here.
    _nowSwf->setSoundVolume(bar_.volume());
    ANI_FRAME = _nowSwf->totalFrames();
    enterSwf();
}

void SwfPlayer::onError(const std::shared_ptr<rt::Loader>& loader) {
    if (loader != _loader) return;
    rt::trace("路徑錯誤");
}

void SwfPlayer::enterSwf() {
    // Reached after loading and again from play and seeks, even after a mere pause, so
    // attachProgress must bear repeated calls.
    bar_.attachProgress();
}

void SwfPlayer::detectSwf() {
    if (!_nowSwf) return;
    int total = _nowSwf->totalFrames();
    // Frame 30 of 120 gives 0.25; a movie without frames counts as 0 instead of dividing by zero.
    double p = total > 0 ? static_cast<double>(_nowSwf->currentFrame()) / total : 0;
    bar_.showBars(p);
    // A one-frame movie stands on its last frame from the start, so the first check ends it.
    if (_nowSwf->currentFrame() == total) {
        stopSwf();
        return;
    }
    bar_.placeKnobs(p);
}

void SwfPlayer::stopSwf() {
    _nowSwf->stop();
    isPlay = false;
    bar_.endReset();
    _nowSwf->gotoAndStop(1);
}

void SwfPlayer::transport(const std::string& action) {
    if (action == "play") {
        if (isPlay) return;
        // With no movie loaded yet only the flag is set, and onComplete then starts the movie.
        if (_nowSwf) _nowSwf->play();
        isPlay = true;
        enterSwf();
    } else if (action == "pause") {
        isPlay = false;
        if (_nowSwf) _nowSwf->stop();
    } else if (action == "stop") {
        isPlay = false;
        bar_.resetToStart();
        if (_nowSwf) _nowSwf->gotoAndStop(1);
    }
}

bool SwfPlayer::changeProgess(BarId bar, double x) {
    double f = bar_.fraction(bar, x);
    int frame = barFrameFor(f, kSeekSteps);
    bar_.showBarFrame(BarId::Page, frame);
    bar_.showBarFrame(BarId::Max, frame);
    if (!_nowSwf) return false;
    // Half of 120 frames leads to frame 60; the far end gives 120 and takes the branch below.
    int target = wholePart(f * ANI_FRAME);
    if (target >= _nowSwf->totalFrames()) {
        // Playing on from the last frame would wrap to frame 1 before any check saw it: the movie stands
        // there instead, and the next check ends playback as arriving there does.
        _nowSwf->gotoAndStop(_nowSwf->totalFrames());
        enterSwf();
        return true;
    }
    // This runs even a paused movie, so the callers bring isPlay into line afterwards.
    _nowSwf->gotoAndPlay(target);
    return false;
}

void SwfPlayer::knobPressed(BarId) {
    // isPlay stays as it was, so knobReleased can tell whether playback was on before the drag.
    if (_nowSwf) _nowSwf->stop();
}

void SwfPlayer::knobReleased(BarId bar, double x) {
    const bool atEnd = changeProgess(bar, x);
    if (!isPlay) {
        isPlay = true;
        // On the last frame play would wrap to frame 1, so the movie stays put. isPlay is set all
        // the same, and the next check clears it through stopSwf.
        if (_nowSwf && !atEnd) _nowSwf->play();
        enterSwf();
    }
}

void SwfPlayer::timebarPressed(BarId bar, double x) {
    changeProgess(bar, x);
    if (!isPlay) {
        isPlay = true;
        enterSwf();
    }
}

void SwfPlayer::volumeChanged(double volume) {
    if (_nowSwf) _nowSwf->setSoundVolume(volume);
}

void SwfPlayer::dropMovie() {
    // Detached while _nowSwf is still set, since progressSource hands the bar that very movie.
    bar_.detachProgress();
    loaderConns_.clear();
    if (_loader) {
        if (auto* parent = _loader->parent()) parent->removeChild(_loader.get());
        _loader->unloadAndStop();
    }
    _nowSwf.reset();
    ANI_FRAME = 0;
}

void SwfPlayer::switchPressed(int item) {
    dropMovie();
    auto mcAni = bar_.mcAni();
    if (mcAni) {
        // The previous movie's scales are still on the box, so its opening size is restored before
        // the next item.
        mcAni->setScaleX(1);
        mcAni->setScaleY(1);
        if (mcAni->width() != bar_.oriW() || mcAni->height() != bar_.oriH()) {
            mcAni->setWidth(bar_.oriW());
            mcAni->setHeight(bar_.oriH());
        }
    }
    load(item == 0 ? _targetFile1 : _targetFile2);
    // onComplete reads this flag, so a load finishing after this handler plays from frame 1, even
    // if the previous item was paused.
    isPlay = true;
    if (auto* box = dynamic_cast<rt::DisplayObjectContainer*>(mcAni.get())) box->addChild(_loader);
}

std::optional<std::pair<double, double>> SwfPlayer::mediaSize() {
    // This is the movie's own size, not the stretched one; there is none before a first movie has
    // loaded.
    if (_aniWidth > 0 && _aniHieght > 0) return std::make_pair(_aniWidth, _aniHieght);
    return std::nullopt;
}

void SwfPlayer::beforeFullSize(double mediaWidth, double mediaHeight) {
    if (rt::Stage* stage = _nowThis->stage())
        rt::trace("1:" + rt::formatNumber(stage->stageWidth()) + "   " +
                  rt::formatNumber(stage->stageHeight()));
    rt::trace("2:" + rt::formatNumber(mediaWidth) + "   " + rt::formatNumber(mediaHeight));
}

// --- sound buttons -----------------------------------------------------------------------------------

void SwfPlayer::initMusicalInstruments() {
    ContentPage& page = *_nowThis;
    for (int i = page.numChildren() - 1; i >= 0; --i) {
        auto clip = std::dynamic_pointer_cast<rt::MovieClip>(page.getChildAt(i));
        if (!clip || !beginsWith(clip->name(), "music")) continue;
        listen(*clip, rt::ev::mouseDown, [this](rt::Event& e) { onMusicDown(e); });
        auto hover = hoverFrames();
        listen(*clip, rt::ev::mouseOver, hover.enter);
        listen(*clip, rt::ev::mouseOut, hover.leave);
        clip->setButtonMode(true);
        clip->takePressesAsWhole();
        clip->gotoAndStop(1);
    }
}

void SwfPlayer::onMusicDown(rt::Event& e) {
    rt::DisplayObject* button = e.currentObject();
    if (!button) return;
    // "music3" plays "music_3"; the cut stays in range because only names beginning with those
    // five letters were wired.
    _sc = playOneShot(*_nowThis, "music_" + button->name().substr(5), MissingEnding::Cancel);
}

// --- the application ---------------------------------------------------------------------------------

void SwfPlayer::handleDeactivate() {
    rt::stopAllSounds();
    // isPlay is kept, so handleActivate restarts the movie only if it was meant to run.
    if (_nowSwf) _nowSwf->stop();
    explain_.pause();
}

void SwfPlayer::handleActivate() {
    if (isPlay && _nowSwf) _nowSwf->play();
    explain_.resume();
}

void SwfPlayer::exit() {
    explain_.exit();
    // The sound buttons are unwired with the component's other subscriptions, once this exit has run.
    bar_.exit();
    dropMovie();
    // Read after bar_.exit, which must therefore leave the volume intact; a later init takes it up
    // from the shell.
    if (Main* shell = shellOf(*_nowThis)) shell->setNowVolume(bar_.volume());
    rt::stopAllSounds();
}

}  // namespace textbook
