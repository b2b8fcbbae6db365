/*
 * Plays one of up to two video files on a single stream and keeps the page's control bar in step
 * with it. The bar calls in with presses and drags, the stream reports metadata and status, and
 * both work on two flags and the total time. isPlay says the video is meant to run; onPlay tells
 * an ordinary book's play press whether to resume the stream or open the chosen file anew. init()
 * makes the stream and exit() drops it, after which the steps that test it do nothing.
 */
#include "media/MoviePlayer.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "media/FrameArithmetic.h"
#include "rt/AudioEngine.h"
#include "rt/Files.h"
#include "rt/Player.h"
#include "rt/Trace.h"
#include "shell/ContentPage.h"
#include "shell/Main.h"
#include "shell/PathConst.h"

namespace textbook {

namespace {
// In a music book a play press restarts the video when fewer seconds than this remain.
constexpr double kRestartWindow = 3;
constexpr double kKnobFactor = 0.97;

MediaControlBar::Settings movieSettings() {
    using Bar = MediaControlBar;
    // Designated initializers have to follow the order in which Settings declares its fields; a
    // field left out keeps its default.
    return {.endOffset = -5,
            .dragMargin = 5,
            .maxEndOffset = 5,
            .maxDragMargin = 0,
            .knobFactor = kKnobFactor,
            .seekFrom = Bar::SeekFrom::Knob,
            .hideTimerInDrag = Bar::HideTimerInDrag::Untouched,
            .currentItemAtStart = Bar::CurrentItemAtStart::NoneUntilSwitch,
            .mediaSize = Bar::MediaSize::FromBox,
            .cover = "mc_block"};
}

std::string seconds3(double t) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", std::isfinite(t) ? t : 0.0);
    return buf;
}
}  // namespace

MoviePlayer::MoviePlayer(ContentPage& nowThis)
    : ActivityComponent(nowThis),
      _totalTime(std::numeric_limits<double>::quiet_NaN()),
      bar_(nowThis, movieSettings(), *this, required()) {}

MoviePlayer::~MoviePlayer() {
    // The listeners capture this, so they go before the stream is closed.
    streamConns_.clear();
    if (stream) stream->close();
}

void MoviePlayer::init(const ActivityArgs& args) {
    init(args.files.empty() ? std::string() : args.files[0],
         args.files.size() > 1 ? args.files[1] : std::string());
}

void MoviePlayer::init(const std::string& file1, const std::string& file2, PlayerStart start) {
    ContentPage& page = *_nowThis;
    _targetFile1 = file1;
    _targetFile2 = file2;
    rt::trace("welcome to Video");
    bar_.init();
    isPlay = start == PlayerStart::AtOnce;
    showCover(false);
    rt::trace(rt::Files::fileUrl(file1));
    // A page with the switch starts playing at once.
    if (bar_.hasSwitch()) isPlay = true;
    // The explanation holds the video at its start, whatever the flag and the switch say.
    if (explain_.start(page)) isPlay = false;

    auto mcAni = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(bar_.mcAni());
    // The box is measured before the video becomes its child, so the video cannot add to the size
    // it is given. Without a box the video gets its default size and no container.
    _video = mcAni ? rt::make<rt::Video>(mcAni->width(), mcAni->height()) : rt::make<rt::Video>();
    rt::trace(rt::formatNumber(_video->width()) + "  " + rt::formatNumber(_video->height()));
    if (mcAni) {
        rt::trace(rt::formatNumber(mcAni->width()));
        rt::trace(rt::formatNumber(mcAni->height()));
    }
    _video->setSmoothing(true);
    stream = rt::VideoStream::create();
    if (mcAni) mcAni->addChild(_video);
    _video->attachStream(stream);
    // Listening starts before play(), so that an early metadata report is not missed.
    streamConns_ +=
        stream->addEventListener(rt::ev::videoMetadata, [this](rt::Event& e) { metadataHandler(e); });

    stream->play(_targetFile1);
    playingItem_ = 0;
    if (!isPlay)
        stream->pause();
    else
        onPlay = true;  // started: a pause and a play go on from where it stood
    bar_.attachProgress();
    // The bar takes the shared volume first and the stream then takes the bar's; without a shell
    // the bar's own value stands.
    if (Main* shell = shellOf(page)) bar_.setVolume(shell->nowVolume());
    stream->setVolume(bar_.volume());
    streamConns_ += stream->addEventListener(rt::ev::videoStatus, [this](rt::Event& e) { statusHandler(e); });
    background_.start([this] { handleDeactivate(); }, [this] { handleActivate(); }, listenHook());
}

bool MoviePlayer::isMusicBook() const {
    const Main* shell = shellOf(*_nowThis);
    const std::string& id = shell ? shell->xmlName() : PathConst::active().XML_NAME;
    // The name has to begin with the word: "music3" counts, "mymusic" does not.
    return id.rfind("music", 0) == 0;
}

int MoviePlayer::currentItem() const {
    // With one file the answer is 0 whatever the bar holds, so reopen() cannot pick the empty
    // second name.
    if (_targetFile2.empty()) return 0;
    int selected = bar_.selectedItem();
    if (selected >= 0) return selected;
    int pressed = bar_.currentItem();
    return pressed >= 0 ? pressed : 0;
}

void MoviePlayer::playFile(int item) {
    // A different video brings its own total time; within one video the total time only grows.
    if (item != playingItem_) _totalTime = std::numeric_limits<double>::quiet_NaN();
    playingItem_ = item;
    stream->close();
    stream->play(fileOf(item));
}

void MoviePlayer::reopen() {
    int item = currentItem();
    playFile(item);
    bar_.selectItem(item);
}

bool MoviePlayer::totalKnown() const {
    // NaN marks a total not yet reported, and 0 is treated alike, which keeps updataTimeLine()
    // from dividing by either.
    return std::isfinite(_totalTime) && _totalTime > 0;
}

double MoviePlayer::timeAt(double f) const {
    return totalKnown() ? safeFraction(f) * _totalTime : 0;
}

void MoviePlayer::showCover(bool shown) {
    if (auto cover = _nowThis->getChildByName("mc_block")) cover->setVisible(shown);
}

rt::EventDispatcher* MoviePlayer::progressSource() {
    return _nowThis;
}

// --- the stream's reports ----------------------------------------------------------------------------

void MoviePlayer::metadataHandler(rt::Event& e) {
    auto& meta = static_cast<rt::VideoMetaEvent&>(e);
    if (!meta.duration) return;
    // Metadata before the whole file is read is not trusted.
    if (stream->bytesLoaded() != stream->bytesTotal()) return;
    double d = *meta.duration;
    if (!std::isfinite(d) || d < 0) return;
    // A shorter report loses to the total already held: with 60 known, 58 is dropped and 61 taken.
    // A total of NaN or 0 gives way to any report that got this far.
    if (std::isfinite(_totalTime) && _totalTime != 0 && d < _totalTime) return;
    _totalTime = d;
    rt::trace("metaData" + rt::formatNumber(_totalTime));
}

void MoviePlayer::statusHandler(rt::Event& e) {
    const std::string& code = static_cast<rt::VideoStatusEvent&>(e).code;
    if (code == rt::VideoStatusEvent::playStarted)
        rt::trace("Start [" + seconds3(stream->time()) + " seconds]");
    else if (code == rt::VideoStatusEvent::playStopped)
        flvFinish();
}

void MoviePlayer::flvFinish() {
    if (!stream) return;  // a start that failed before the stream was made
    rt::trace("finish");
    isPlay = false;
    bar_.endReset();
    if (!isMusicBook()) {
        // An ordinary book rewinds here, and with onPlay cleared below its next play press opens
        // the chosen file again.
        stream->seek(0);
    } else if (totalKnown() && _totalTime - stream->time() < kRestartWindow) {
        // The music book stays at its end, and that point becomes the total. With a total of 100
        // and an end at 98.5, the total turns to 98.5, nothing remains, and the next play press
        // takes the restart branch of transport().
        _totalTime = stream->time();
    }
    onPlay = false;
    stream->pause();
    if (isMusicBook()) showCover(true);
}

void MoviePlayer::updataTimeLine() {
    if (!stream) return;
    double p = totalKnown() ? safeFraction(stream->time() / _totalTime) : 0;
    bar_.showProgress(p);
    if (auto& maxBar = bar_.maxBar()) maxBar->setScaleX(1);
}

// --- the bar's steps ---------------------------------------------------------------------------------

void MoviePlayer::transport(const std::string& action) {
    if (!stream) return;
    if (action == "play") {
        if (isPlay) return;
        rt::trace("play");
        isPlay = true;
        showCover(false);
        if (!isMusicBook()) {
            // A pause leaves onPlay set, so the video goes on from where it stood; a stop, an end
            // or a held start leaves it clear.
            if (onPlay) {
                stream->resume();
            } else {
                onPlay = true;
                reopen();
            }
        } else if (totalKnown() && _totalTime - stream->time() < kRestartWindow) {
            // The comparison is strict: with a total of 100, a press at 97.5 restarts, while one
            // at 97 leaves exactly 3 seconds and resumes.
            rt::trace("reload");
            // The first video from its start, whatever the switch showed; its button then shows it.
            playFile(0);
            bar_.selectItem(0);
            onPlay = true;
        } else {
            rt::trace("first");
            stream->resume();
        }
        bar_.attachProgress();
    } else if (action == "pause") {
        if (!isPlay) return;
        isPlay = false;
        stream->pause();
    } else if (action == "stop") {
        stream->pause();
        showCover(true);
        isPlay = false;
        bar_.resetToStart();
        onPlay = false;
        stream->seek(0);
    }
}

void MoviePlayer::timebarPressed(BarId bar, double x) {
    if (!stream) return;
    if (!onPlay) {
        if (bar == BarId::Page) rt::trace("yoyo3");
        onPlay = true;
        // Reopening starts the file from its beginning, so it has to come before the seek. If it
        // changes the item, the total is unknown again and timeAt() gives 0.
        reopen();
    }
    double f = bar_.fraction(bar, x);
    bar_.showBarFrame(bar, barFrameFor(f, bar_.timeFrame(), BarFrame::Steps));
    // A press a quarter of the way along an 80-second video seeks to 20.
    stream->seek(timeAt(f));
    if (bar == BarId::Page) rt::trace("yoyo1");
    if (!isPlay) {
        isPlay = true;
        stream->resume();
        if (bar == BarId::Page) rt::trace("yoyo2");
        showCover(false);
        bar_.attachProgress();
    }
}

void MoviePlayer::knobPressed(BarId) {
    if (!stream) return;
    // The flag goes up although the stream pauses: the release resumes whatever the state before
    // the drag, and a play press in between is ignored.
    isPlay = true;
    stream->pause();
}

void MoviePlayer::knobReleased(BarId bar, double x) {
    if (!stream) return;
    if (!onPlay) {
        reopen();
        onPlay = true;
    }
    stream->seek(timeAt(bar_.fraction(bar, x)));
    stream->resume();
    showCover(false);
}

void MoviePlayer::switchPressed(int item) {
    if (!stream) return;
    // Choosing the item already on the stream starts it over and keeps its total time.
    playFile(item);
    onPlay = true;
    isPlay = true;
    showCover(false);
    bar_.attachProgress();
}

void MoviePlayer::volumeChanged(double volume) {
    stream->setVolume(volume);
}

void MoviePlayer::beforeFullSize(double, double) {
    if (_nowThis->getChildByName("maxBg")) rt::trace(rt::formatNumber(bar_.mcAni()->height()));
}

void MoviePlayer::afterFullSize() {
    rt::trace(rt::formatNumber(bar_.mcAni()->width()));
    rt::trace(rt::formatNumber(bar_.mcAni()->height()));
}

// --- the application ---------------------------------------------------------------------------------

void MoviePlayer::handleDeactivate() {
    rt::stopAllSounds();
    // isPlay stays as it is, so handleActivate() can tell a video interrupted here from one that
    // was already paused, which stays paused.
    if (stream) stream->pause();
    explain_.pause();
}

void MoviePlayer::handleActivate() {
    if (isPlay && stream) stream->resume();
    explain_.resume();
}

void MoviePlayer::exit() {
    bar_.exit();
    streamConns_.clear();
    if (stream) stream->close();
    stream.reset();
    // The volume is read from the bar, not the stream, which is gone by now; init() picks the
    // shared value up again.
    if (Main* shell = shellOf(*_nowThis)) shell->setNowVolume(bar_.volume());
    explain_.exit();
}

}  // namespace textbook
