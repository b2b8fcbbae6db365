#pragma once
// The brush-size panel: the host's clip `brush_mc`, hidden until the brush shows it, with the knob
// `btn_bSize` dragged along its track `mc_bSize` (x from 1.5 to 90 in the panel, y fixed at 44.15). The
// knob's release, wherever the pointer is, or a press on the track (which moves the knob there, unbounded)
// reports the brush size the knob's x gives. While the panel shows, the brush's first stroke move (the
// host's "onBrushDown") closes it. The pointer over the knob stops the pen, so a press on the knob draws
// nothing.
#include <functional>
#include <memory>
#include <string>

#include "common/RequiredChild.h"
#include "rt/EventDispatcher.h"
#include "shell/ActivityComponent.h"

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace rt

namespace textbook {

class ColorPen;

class BrushSizePanel {
  public:
    // The bounds of the size formula: the knob at x 1.5 gives size 3, at 90 size 28.
    static constexpr int BRUSH_MIN = 1;
    static constexpr int BRUSH_MAX = 90;

    struct Hooks {
        // The board's own `listen`, so that the listeners belong to its page.
        ActivityComponent::ListenHook listen;
        // The pen of the current or last brush (null before the first).
        std::function<ColorPen*()> pen;
        // The size the knob gives, at each release of the knob and each press on the track.
        std::function<void(int size)> sized;
    };

    BrushSizePanel() = default;
    ~BrushSizePanel() { exit(); }
    BrushSizePanel(const BrushSizePanel&) = delete;
    BrushSizePanel& operator=(const BrushSizePanel&) = delete;

    // Takes the host's `brush_mc`, when it has one, and hides it. The knob and the track are children that
    // the panel must have, looked up through `required`: a panel without either of them sets no size. Both
    // show the hand cursor and take presses as a whole. False without `brush_mc`.
    bool init(rt::DisplayObjectContainer& host, RequiredChild& required, Hooks hooks);
    // The knob and the track no longer act, and the panel no longer closes at a stroke.
    void exit();

    void show();
    // Closes the panel at the brush's next stroke move (nothing without a panel).
    void armClosing();
    // Hides the panel and stops waiting for a stroke.
    void hide();
    // A press on the brush button while the brush is on: hides a panel that shows, and shows one that is
    // hidden, to be closed again by drawing when there is a pen.
    void toggle();

    // The brush size the knob at `knobX` gives (never below 0).
    static int sizeAt(double knobX);

  private:
    template <class T = rt::DisplayObject>
    std::shared_ptr<T> part(const std::string& name) const;
    void onKnobOver();
    void onKnobOut();
    void onKnobDown();
    void onKnobUp();
    void onTrackDown();

    Hooks hooks_;
    std::weak_ptr<rt::DisplayObject> host_;
    std::weak_ptr<rt::DisplayObject> panel_;
    rt::Listener strokeWatch_;  // "onBrushDown" while the panel shows
    rt::Listener knobRelease_;
    rt::Connections conns_;
};

}  // namespace textbook
