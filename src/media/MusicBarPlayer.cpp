#include "media/MusicBarPlayer.h"

#include "media/FrameArithmetic.h"
#include "shell/ContentPage.h"

namespace textbook {

namespace {
// A seek shows the page bar in thirty steps, whatever its own frame count.
constexpr int kSeekSteps = 30;
}  // namespace

MediaControlBar::Settings MusicBarPlayer::musicBarSettings() {
    using Bar = MediaControlBar;
    return {.endOffset = -10,
            .dragMargin = 5,
            .bounds = Bar::Bounds::Exact,
            .seekFrom = Bar::SeekFrom::Pointer,
            .volumeControl = Bar::VolumeControl::Popups,
            .fullSize = Bar::FullSize::None,
            .itemSwitch = Bar::ItemSwitch::None};
}

MusicBarPlayer::MusicBarPlayer(ContentPage& host, const MediaControlBar::Settings& settings)
    : ActivityComponent(host), bar_(host, settings, *this, required()) {}

MusicBarPlayer::~MusicBarPlayer() = default;

bool MusicBarPlayer::takeMusic() {
    if (!musicHook_.attach(*_nowThis, "mc_music", MusicClip::End::BackToFirst, [this] { onMusicStop(); }))
        return false;
    _music = _nowThis->childAs<rt::MovieClip>("mc_music");
    ANI_FRAME = _music->totalFrames();
    return true;
}

void MusicBarPlayer::onMusicStop() {
    // The hook has sent the music back to frame 1 and stopped it.
    _isPlay = false;
    musicEnded_ = true;
}

bool MusicBarPlayer::changeProgess(double x) {
    double f = bar_.fraction(BarId::Page, x);
    bar_.showBarFrame(BarId::Page, barFrameFor(f, kSeekSteps));
    if (!_music) return false;
    // Frames below 1 play from the beginning; the last frame runs the end hook before this returns.
    musicEnded_ = false;
    _music->gotoAndPlay(wholePart(f * ANI_FRAME));
    return musicEnded_;
}

void MusicBarPlayer::playMedium() {
    if (_music) _music->play();
}

void MusicBarPlayer::stopMedium() {
    if (_music) _music->stop();
}

void MusicBarPlayer::playPressed() {
    if (_isPlay) return;
    playMedium();
    _isPlay = true;
    bar_.attachProgress();
}

void MusicBarPlayer::knobPressed(BarId) {
    _isPlay = false;
    stopMedium();
}

void MusicBarPlayer::knobReleased(BarId, double x) {
    changeProgess(x);
    // The seek may have ended the music; either way the drag ends with the medium playing.
    if (!_isPlay) {
        _isPlay = true;
        playMedium();
        bar_.attachProgress();
    }
}

void MusicBarPlayer::timebarPressed(BarId, double x) {
    // A press at or past the bar's end leaves the music ended as its own end does, the flag clear, so that
    // play starts it again from its beginning (setting the flag over the ended music would leave play dead).
    if (!changeProgess(x)) _isPlay = true;
    bar_.attachProgress();
}

void MusicBarPlayer::detectSwf() {
    if (!_music) return;
    bar_.showProgress(double(_music->currentFrame()) / _music->totalFrames());
}

void MusicBarPlayer::applyVolume(double volume) {
    _sndTr = volume;
    if (_music) _music->setSoundVolume(volume);
}

void MusicBarPlayer::stopMusic() {
    if (_isPlay && _music) _music->stop();
}

void MusicBarPlayer::continueMusic() {
    if (_isPlay && _music) _music->play();
}

}  // namespace textbook
