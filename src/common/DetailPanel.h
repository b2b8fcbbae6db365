#pragma once
// The magnifier's detail panel: the page clip `bigMc`, one frame of enlarged detail per hot spot, which the
// pupil steps through with the frame's own `nextBtn` and `upBtn` (no wrapping at the ends) and closes with
// its `closeBtn`. Each frame carries its own instances of the buttons, so they are looked up again after
// every change of frame; a frame that lacks one of them simply offers no such step.
#include <memory>

#include "common/RequiredChild.h"
#include "rt/EventDispatcher.h"

namespace rt {
class DisplayObjectContainer;
class MovieClip;
}  // namespace rt

namespace textbook {

class DetailPanel {
  public:
    DetailPanel() = default;
    ~DetailPanel() { exit(); }
    DetailPanel(const DetailPanel&) = delete;
    DetailPanel& operator=(const DetailPanel&) = delete;

    // Whether the frames' `nextBtn` and `upBtn` step the panel, or only `closeBtn` acts (an enlarged view
    // opened straight from a button, which stays on the frame the page author left it on).
    enum class Steps { FrameButtons, None };

    // Takes the host's `bigMc`, hides it and wires the shown frame's `closeBtn`. False when the page has
    // no such clip: every other call then does nothing. Every frame that the panel shows must have its
    // `closeBtn`, looked up through `required`.
    bool init(rt::DisplayObjectContainer& host, RequiredChild& required, Steps steps = Steps::FrameButtons);
    // showBig: shows the panel at `frame` and wires that frame's buttons. A frame below 1 (a hot spot
    // without a number) changes nothing.
    void open(int frame);
    // Shows the panel at whatever frame it stands on.
    void show();
    // closeBig: hides the panel; it keeps its frame.
    void close();
    // The buttons no longer act.
    void exit() { conns_.clear(); }

    bool isOpen() const;
    // The panel, while the page holds it.
    std::shared_ptr<rt::MovieClip> clip() const { return panel_.lock(); }

  private:
    // seekBtn: wires the buttons of the frame now shown; wiring one again changes nothing.
    void seekBtn();
    void onNext();
    void onUp();

    std::weak_ptr<rt::MovieClip> panel_;
    RequiredChild* required_ = nullptr;
    Steps steps_ = Steps::FrameButtons;
    rt::Connections conns_;
};

}  // namespace textbook
