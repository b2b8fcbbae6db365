/*
 * Keeps the thumb and the field's scroll position in step, in both directions. The arrows change
 * the field and then checkBtnPos moves the thumb; a drag runs the other way, with followThumb
 * setting the field from the thumb on each frame until the release. Both conversions count scroll
 * positions from 1 and take the thumb's travel as the track less the thumb's height.
 */
#include "shell/scrollClass.h"

#include <algorithm>
#include <cmath>

#include "rt/Stage.h"

namespace textbook {

namespace {
// Weak and reset with every new whiteboard: it never names the field of an earlier opening.
std::weak_ptr<rt::TextField> gTarget;
constexpr std::uintptr_t kThumbDown = 1, kThumbOver = 2, kThumbOut = 3, kUp = 4, kDown = 5, kFrame = 6,
                         kDragEnd = 7;
}  // namespace

std::shared_ptr<rt::TextField> scrollClass::target() {
    return gTarget.lock();
}

void scrollClass::setTarget(const std::shared_ptr<rt::TextField>& field) {
    gTarget = field;
}

std::shared_ptr<rt::MovieClip> scrollClass::thumbPart(const char* name) const {
    return sb_btn ? sb_btn->childAs<rt::MovieClip>(name) : nullptr;
}

void scrollClass::onConstructed() {
    sb_btn = childAs<rt::MovieClip>("sb_btn");
    sb_up = getChildByName("sb_up");
    sb_down = getChildByName("sb_down");
    if (sb_btn) {
        sb_btn->takePressesAsWhole();
        showThumbLook(1);
        sb_btn->addEventListener(rt::ev::mouseDown, [this](rt::Event&) { startThumbDrag(); },
                                 {this, kThumbDown});
        sb_btn->addEventListener(rt::ev::mouseOver, [this](rt::Event&) { showThumbLook(2); },
                                 {this, kThumbOver});
        sb_btn->addEventListener(rt::ev::mouseOut, [this](rt::Event&) { showThumbLook(1); },
                                 {this, kThumbOut});
    }
    if (sb_up)
        sb_up->addEventListener(rt::ev::mouseUp, [this](rt::Event& e) { _moveTextUp(&e); }, {this, kUp});
    if (sb_down)
        sb_down->addEventListener(rt::ev::mouseUp, [this](rt::Event& e) { _moveTextDown(&e); },
                                  {this, kDown});
}

void scrollClass::showThumbLook(int frame) {
    for (const char* part : {"bg", "decal"})
        if (auto clip = thumbPart(part)) clip->gotoAndStop(frame);
}

void scrollClass::setVisible(bool v) {
    auto field = target();
    auto bg = thumbPart("bg");
    if (field && bg) {
        // 36 lines give a 200 px thumb. 1000 lines give 7.2, raised to kMinThumb below, and 10
        // lines give 720, more than the track, which hides the bar whatever was asked. The lower
        // bound of 1 avoids a division by zero.
        double thumb = kLinesOnView / static_cast<double>(std::max(1, field->numLines())) * kTrack;
        bg->setHeight(std::max(thumb, kMinThumb));
        if (thumb > kTrack) v = false;
        if (auto decal = thumbPart("decal")) decal->setY(bg->height() / 2);
        // Comes after the new height, which decides how far the thumb can travel.
        checkBtnPos();
    }
    MovieClip::setVisible(v);
}

void scrollClass::checkBtnPos() {
    auto field = target();
    if (!field || !sb_btn) return;
    int last = field->maxScrollV();
    double y = kTrackTop;
    // With a 200 px thumb and 19 scroll positions, position 10 gives 22 + 200 * 9 / 18 = 122. A
    // single position leaves the thumb at the top and avoids a division by zero.
    if (last > 1) y += (kTrack - sb_btn->height()) * (field->scrollV() - 1) / (last - 1);
    sb_btn->setY(y);
}

void scrollClass::startThumbDrag() {
    rt::Stage* s = stage();
    if (!sb_btn || !s) return;
    double range = std::max(0.0, kTrack - sb_btn->height());
    sb_btn->startDrag(false, rt::Rect{0, kTrackTop, 0, range});
    dragFrame_ = addEventListener(rt::ev::enterFrame, [this](rt::Event&) { followThumb(); }, {this, kFrame});
    // Listens on the stage, because the pointer may have left the thumb by the time the button is
    // released.
    dragEnd_ = s->addEventListener(rt::ev::mouseUp, [this](rt::Event&) { endThumbDrag(); }, {this, kDragEnd});
}

void scrollClass::followThumb() {
    auto field = target();
    if (!field || !sb_btn) return;
    double range = kTrack - sb_btn->height();
    if (range <= 0) {
        field->setScrollV(1);
        return;
    }
    double line = (field->maxScrollV() - 1) * (sb_btn->y() - kTrackTop) / range + 1;
    field->setScrollV(static_cast<int>(std::floor(line + 0.5)));
}

void scrollClass::endThumbDrag() {
    // The last move before the release counts even when no frame came between them.
    followThumb();
    if (sb_btn) sb_btn->stopDrag();
    dragFrame_.remove();
    dragEnd_.remove();
}

void scrollClass::_moveTextUp(rt::Event*) {
    if (auto field = target()) field->setScrollV(std::max(1, field->scrollV() - 1));
    checkBtnPos();
}

void scrollClass::_moveTextDown(rt::Event*) {
    if (auto field = target()) field->setScrollV(std::min(field->maxScrollV(), field->scrollV() + 1));
    checkBtnPos();
}

}  // namespace textbook
