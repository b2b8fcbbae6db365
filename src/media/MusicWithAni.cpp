/*
 * Plays a page's music clip and its animation together and adds a volume line to the shared
 * control bar. Play, pause and the knob reach both clips through the playMedium() and stopMedium()
 * overrides, while a press on the time bar seeks the music alone. The volume is a fraction from 0
 * to 1: init() turns it into a line position, and changeVolume() turns the position back into a
 * volume.
 */
#include "media/MusicWithAni.h"

#include <algorithm>
#include <cmath>

#include "media/FrameArithmetic.h"
#include "rt/Player.h"
#include "rt/Stage.h"
#include "rt/Trace.h"
#include "shell/ContentPage.h"
#include "shell/Main.h"

namespace textbook {

namespace {
// The knob is dragged 5 short of the line's full end, so a drag gives at most 52 / 57 of the volume.
constexpr int kVolumeDragMargin = 5;

MediaControlBar::Settings musicWithAniSettings() {
    MediaControlBar::Settings s = MusicBarPlayer::musicBarSettings();
    s.actionFrom = MediaControlBar::ActionFrom::BetweenUnderscores;
    s.volumeControl = MediaControlBar::VolumeControl::None;  // it has its volume line instead
    return s;
}

int framesOf(const std::shared_ptr<rt::DisplayObject>& o) {
    auto* clip = dynamic_cast<rt::MovieClip*>(o.get());
    // A missing object or one that is not a movie clip counts as a single frame.
    return clip ? clip->totalFrames() : 1;
}

void showFrame(const std::shared_ptr<rt::DisplayObject>& o, int frame) {
    if (auto* clip = dynamic_cast<rt::MovieClip*>(o.get())) clip->gotoAndStop(frame);
}
}  // namespace

MusicWithAni::MusicWithAni(ContentPage& host) : MusicBarPlayer(host, musicWithAniSettings()) {}

MusicWithAni::~MusicWithAni() {
    endVolumeDrag();
}

void MusicWithAni::init(const ActivityArgs&) {
    ContentPage& page = *_nowThis;
    _isPlay = false;
    bar_.init();
    volLine_ = required().child("btn_volline");
    volBar_ = required().child("mc_volbar");
    if (volLine_) {
        volumeConns_ +=
            volLine_->addEventListener(rt::ev::mouseDown, [this](rt::Event&) { vollineHandler(); });
        volLine_->setButtonMode(true);
    }
    if (volBar_) {
        volumeConns_ += volBar_->addEventListener(rt::ev::mouseDown, [this](rt::Event&) { onVolBarDown(); });
        volBar_->setButtonMode(true);
    }
    if (Main* shell = shellOf(page)) _sndTr = shell->nowVolume();
    showVolume();
    auto ani = required().clip("mc_ani");
    // Without the music the animation runs on by itself: no step acts on it.
    if (takeMusic()) {
        _music->stop();
        // ani_ is set just when there is music, so the null tests elsewhere leave a lone animation
        // running.
        ani_ = ani;
        if (ani_) ani_->stop();
        _music->setSoundVolume(_sndTr);
    }
}

void MusicWithAni::showVolume() {
    if (volLine_) volLine_->setX(VOLUME_MIN + (VOLUME_MAX - VOLUME_MIN) * _sndTr);
    showFrame(volBar_, wholePart(framesOf(volBar_) * _sndTr));
}

void MusicWithAni::playMedium() {
    if (_music) _music->play();
    if (ani_) ani_->play();
}

void MusicWithAni::stopMedium() {
    if (_music) _music->stop();
    if (ani_) ani_->stop();
}

void MusicWithAni::transport(const std::string& action) {
    if (action == "play") {
        playPressed();
    } else if (action == "pause") {
        rt::trace("pause");
        _isPlay = false;
        stopMedium();
        // The bar stops following the music here; playPressed() attaches it again.
        bar_.detachProgress();
    } else if (action == "stop") {
        _isPlay = false;
        bar_.resetToStart();
        if (_music) _music->gotoAndStop(1);
        if (ani_) ani_->gotoAndStop(1);
        bar_.detachProgress();
        rt::trace("stop");
    }
}

void MusicWithAni::onMusicStop() {
    MusicBarPlayer::onMusicStop();
    // The animation halts where it is, while the music has gone back to frame 1. When a knob
    // release caused this end, knobReleased() then starts both again.
    if (ani_) ani_->stop();
}

void MusicWithAni::vollineHandler() {
    rt::Stage* stage = _nowThis->stage();
    if (!volLine_ || !stage) return;
    double travel = VOLUME_MAX - VOLUME_MIN - kVolumeDragMargin;
    // The zero height keeps the line on its own level while it is dragged.
    volLine_->startDrag(true, rt::Rect{double(VOLUME_MIN), volLine_->y(), travel, 0});
    volumeDragging_ = true;
    volumeRelease_.remove();
    // The stage hears the release even when the pointer has left the line. The volume changes at
    // that moment, not during the drag.
    volumeRelease_ = stage->addEventListener(rt::ev::mouseUp, [this](rt::Event&) { onVollineUp(); });
}

void MusicWithAni::onVollineUp() {
    endVolumeDrag();
    changeVolume();
}

void MusicWithAni::endVolumeDrag() {
    volumeRelease_.remove();
    if (!volumeDragging_) return;
    volumeDragging_ = false;
    // Another object may be the one dragged by now, and its drag must go on.
    if (rt::Player* p = rt::Player::current(); p && volLine_ && p->dragTarget() == volLine_.get())
        p->stopDrag();
}

void MusicWithAni::onVolBarDown() {
    if (!volLine_) return;
    // The whole range is open to a press, so it can reach full volume, which a drag cannot.
    volLine_->setX(std::clamp(_nowThis->mouseX(), double(VOLUME_MIN), double(VOLUME_MAX)));
    changeVolume();
}

void MusicWithAni::changeVolume() {
    if (!volLine_) return;
    // Fractions of a pixel are dropped: 28.7 past the minimum counts as 28, a volume of 28 / 57 or
    // about 0.49.
    double d = std::trunc(volLine_->x() - VOLUME_MIN);
    double v = d / (VOLUME_MAX - VOLUME_MIN);
    showFrame(volBar_, wholePart(framesOf(volBar_) * v));
    applyVolume(v);
}

void MusicWithAni::exit() {
    bar_.exit();
    volumeConns_.clear();
    // Leaving the page with the button still held would otherwise keep the drag and its stage
    // listener alive.
    endVolumeDrag();
}

}  // namespace textbook
