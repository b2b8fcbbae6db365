#pragma once
// Magnifier mode: the glass `mag` follows the pointer in place of the hidden system pointer, and a press on
// a hot spot (a clip of the page named "touch" and the number of a panel frame) opens the detail panel
// `bigMc` at that frame. The glass takes no presses, so a press under it reaches the hot spot beneath.
// The panel's visibility does not follow the mode: a panel left open stays open until its `closeBtn`.
#include <memory>
#include <vector>

#include "common/CursorClip.h"
#include "common/DetailPanel.h"
#include "rt/EventDispatcher.h"
#include "rt/Geometry.h"

namespace rt {
class DisplayObjectContainer;
class MovieClip;
}  // namespace rt

namespace textbook {

class Magnifier {
  public:
    // Whether the hot spots take presses outside magnifier mode.
    enum class HotSpots {
        DeadWhileOff,      // presses fall through them to what lies below until the mode is on
        AlwaysTakePresses  // they take every press, and ignore it outside the mode
    };
    // The mode at the start.
    enum class Start {
        Off,             // until the glass is switched on
        OnWithoutGlass   // the hot spots open the panel from the start, and no glass is used
    };
    struct Settings {
        HotSpots hotSpots = HotSpots::DeadWhileOff;
        Start start = Start::Off;
    };

    Magnifier() = default;
    ~Magnifier() { exit(); }
    Magnifier(const Magnifier&) = delete;
    Magnifier& operator=(const Magnifier&) = delete;

    // Hides the panel and wires its `closeBtn`, makes every "touch" clip of the host (topmost first) a
    // hot spot whose own children take no presses, and takes the glass: hidden, at (0, 0), taking no
    // presses and raised above every other child once. The mode starts as the settings say. A page without
    // `mag` has no glass; one without `bigMc` has hot spots that open nothing. The panel's `closeBtn` is
    // looked up through `required` (the glass and the panel themselves are each page kind's to require).
    void init(rt::DisplayObjectContainer& host, RequiredChild& required, Settings settings);
    void init(rt::DisplayObjectContainer& host, RequiredChild& required) { init(host, required, Settings{}); }
    // Mode on: the glass shows at the stage position and follows the pointer, the system pointer hides, the
    // hot spots take presses.
    void on(rt::Point stagePos);
    // Mode off: the glass stops, goes back to (0, 0) and hides, the system pointer shows; the hot spots
    // take no presses again (with HotSpots::DeadWhileOff).
    void off();
    bool isOn() const { return isMag_; }
    // The hot spots and the panel no longer act, and the glass stops following the pointer.
    void exit();

    DetailPanel& panel() { return panel_; }
    // The frame a hot spot of that name opens: the decimal number after "touch" (0 when there is none).
    static int frameOf(const std::string& hotSpotName);

  private:
    void showBig(const rt::Event& e);
    void setHotSpotsPressable(bool on);

    Settings settings_;
    CursorClip glass_;
    DetailPanel panel_;
    std::vector<std::weak_ptr<rt::MovieClip>> hotSpots_;
    bool isMag_ = false;
    rt::Connections conns_;
};

}  // namespace textbook
