#pragma once
// The vertical volume control of a media bar: the page author's `btn_volume` opens on a press of its
// `btn_vol` and closes on the next; while open, its track `slideBar` and knob `volSlider` set one volume
// from 0 to 1 at the pointer.
#include <functional>
#include <memory>

#include "common/RequiredChild.h"
#include "rt/DisplayObjectContainer.h"
#include "rt/EventDispatcher.h"
#include "rt/MovieClip.h"

namespace textbook {

class VolumePopup {
  public:
    // The y of `volSlider` inside `btn_volume` at volume 1 and at volume 0.
    static constexpr double VOLUME_MAX = -100;
    static constexpr double VOLUME_MIN = -28;

    struct Hooks {
        std::function<double()> volume;         // the volume the knob shows when the pop-up opens
        std::function<void(double)> setVolume;  // the pupil set a volume
        // The full-size bar's hide timer; empty for the page bar.
        std::function<void()> armHide;
        std::function<void()> stopHide;
    };

    VolumePopup() = default;
    ~VolumePopup() { exit(); }
    VolumePopup(const VolumePopup&) = delete;
    VolumePopup& operator=(const VolumePopup&) = delete;

    // `space` holds `btn_volume` and gives the coordinates the pointer is read in (the page, or the
    // full-size bar); `page` hears the pointer moves and releases of a volume drag. Every child of the
    // pop-up is one the page must have, looked up through `required`: without `btn_volume` or its
    // `btn_vol` the pop-up does nothing, and an open pop-up without its knob or track lacks that control.
    void init(rt::DisplayObjectContainer& space, rt::DisplayObjectContainer& page, Hooks hooks,
              RequiredChild& required);
    // Shows frame 1. Safe to call when it is closed or absent.
    void close();
    bool isOpen() const;
    bool isSliding() const { return isVolSlide; }
    // Removes every listener and ends a volume drag.
    void exit();

    // The knob's y for a volume, and the volume for a knob y (after limiting it to the track).
    static double sliderY(double volume) { return volume * (VOLUME_MAX - VOLUME_MIN) + VOLUME_MIN; }
    static double volumeAt(double y);

  private:
    void onVolumeBtnDown();
    void onBarDown();
    void onBtnDown(rt::Event& e);
    void onMove();
    void onBtnUp();
    void changeVolume();

    rt::DisplayObjectContainer* space_ = nullptr;
    rt::DisplayObjectContainer* page_ = nullptr;
    RequiredChild* required_ = nullptr;
    std::shared_ptr<rt::MovieClip> btnVolume_;
    std::shared_ptr<rt::DisplayObject> volSlider;
    std::shared_ptr<rt::DisplayObject> slideBar;
    bool isVolSlide = false;
    bool opened_ = false;  // opened at least once: releases over the page re-arm the hide timer
    Hooks hooks_;
    rt::Connections conns_;
    rt::Connections sliderConns_;
    rt::Listener moveListener_;
};

}  // namespace textbook
