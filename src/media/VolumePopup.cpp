/*
 * Keeps the state of the control in the clip itself: frame 1 of `btnVolume_` is closed, frame 2
 * open. A press on the track and a drag of the knob both end in `changeVolume`, which moves the
 * knob and reports the volume through `hooks_.setVolume`. `init` has to come first, since it
 * stores the space, page and lookup that the handlers use.
 */
#include "media/VolumePopup.h"

#include <algorithm>
#include <cmath>

namespace textbook {

double VolumePopup::volumeAt(double y) {
    // The loud end is the smaller number (-100), so it is the lower bound here. A y of -64 gives
    // (-64 + 28) / (-100 + 28) = 0.5.
    y = std::clamp(y, VOLUME_MAX, VOLUME_MIN);
    return (y - VOLUME_MIN) / (VOLUME_MAX - VOLUME_MIN);
}

void VolumePopup::init(rt::DisplayObjectContainer& space, rt::DisplayObjectContainer& page, Hooks hooks,
                       RequiredChild& required) {
    // Lets go of an earlier clip and its listeners, so that a repeated call does not leave them
    // subscribed.
    exit();
    space_ = &space;
    page_ = &page;
    hooks_ = std::move(hooks);
    required_ = &required;
    btnVolume_ = required.clip(space, "btn_volume");
    if (!btnVolume_) return;
    btnVolume_->gotoAndStop(1);
    auto btnVol = required.child(*btnVolume_, "btn_vol");
    if (!btnVol) return;
    conns_ += btnVol->addEventListener(rt::ev::mouseDown, [this](rt::Event&) { onVolumeBtnDown(); });
}

bool VolumePopup::isOpen() const {
    return btnVolume_ && btnVolume_->currentFrame() == 2;
}

void VolumePopup::close() {
    if (btnVolume_) btnVolume_->gotoAndStop(1);
    // `conns_` is left alone, so the next press of `btn_vol` can still open the control.
    sliderConns_.clear();
    volSlider.reset();
    slideBar.reset();
}

void VolumePopup::exit() {
    conns_.clear();
    sliderConns_.clear();
    moveListener_.remove();
    isVolSlide = false;
    volSlider.reset();
    slideBar.reset();
    btnVolume_.reset();
}

void VolumePopup::onVolumeBtnDown() {
    if (!btnVolume_) return;
    if (btnVolume_->currentFrame() == 1) {
        btnVolume_->gotoAndStop(2);
        // The knob and the track are made afresh each time frame 2 is entered.
        sliderConns_.clear();
        volSlider = required_->child(*btnVolume_, "volSlider");
        slideBar = required_->child(*btnVolume_, "slideBar");
        if (slideBar) {
            slideBar->setButtonMode(true);
            sliderConns_ +=
                slideBar->addEventListener(rt::ev::mouseDown, [this](rt::Event&) { onBarDown(); });
        }
        if (volSlider) {
            volSlider->setButtonMode(true);
            sliderConns_ +=
                volSlider->addEventListener(rt::ev::mouseDown, [this](rt::Event& e) { onBtnDown(e); });
            // A volume of 0.25 puts the knob at -46; with no `volume` hook it stands at full
            // volume, -100.
            volSlider->setY(sliderY(hooks_.volume ? hooks_.volume() : 1));
        }
        if (!opened_) {
            opened_ = true;
            conns_ += page_->addEventListener(rt::ev::mouseUp, [this](rt::Event&) { onBtnUp(); });
        }
    } else {
        close();
    }
    if (hooks_.armHide) hooks_.armHide();
}

void VolumePopup::onBarDown() {
    changeVolume();
    if (hooks_.armHide) hooks_.armHide();
}

void VolumePopup::onBtnDown(rt::Event& e) {
    rt::DisplayObject* target = e.targetObject();
    // The press may land on a direct child of the knob, which counts as the knob too.
    bool onKnob = target && (target == volSlider.get() || target->parent() == volSlider.get());
    if (onKnob) {
        isVolSlide = true;
        moveListener_ = page_->addEventListener(rt::ev::mouseMove, [this](rt::Event&) { onMove(); });
        // The page hears this press's release wherever it lands, so the drag ends there.
        page_->captureRelease();
    }
    if (hooks_.stopHide) hooks_.stopHide();
}

void VolumePopup::onMove() {
    if (isVolSlide) changeVolume();
}

void VolumePopup::onBtnUp() {
    isVolSlide = false;
    moveListener_.remove();
    if (hooks_.armHide) hooks_.armHide();
}

void VolumePopup::changeVolume() {
    if (!btnVolume_ || !space_) return;
    double pointerY = space_->mouseY();
    // A NaN would pass through the clamp unchanged and reach `setVolume`.
    if (!std::isfinite(pointerY)) return;
    // Whole pixels toward zero, then limited to the track.
    double y = std::trunc(pointerY - btnVolume_->y());
    // With the clip at y 300 and the pointer at 250.7, y is -49 and the volume about 0.29.
    y = std::clamp(y, VOLUME_MAX, VOLUME_MIN);
    if (volSlider) volSlider->setY(y);
    if (hooks_.setVolume) hooks_.setVolume(volumeAt(y));
}

}  // namespace textbook
