/*
 * Steps a page clip through its frames and shows or hides it. Opening and stepping both end in
 * seekBtn, which wires the buttons found on the frame just reached; closing only hides the clip,
 * so its listeners stay.
 */
#include "common/DetailPanel.h"

#include "rt/MovieClip.h"

namespace textbook {

namespace {
enum Tag : std::uintptr_t { kClose = 1, kNext, kUp };
}

bool DetailPanel::init(rt::DisplayObjectContainer& host, RequiredChild& required, Steps steps) {
    exit();
    steps_ = steps;
    // Kept as a plain pointer and used at each later wiring, so the object must outlive the use of
    // this panel.
    required_ = &required;
    auto panel = host.childAs<rt::MovieClip>("bigMc");
    // Assigned even when null, so a failed init also lets go of an earlier panel.
    panel_ = panel;
    if (!panel) return false;
    panel->setVisible(false);
    seekBtn();
    return true;
}

void DetailPanel::open(int frame) {
    auto panel = panel_.lock();
    if (!panel || frame < 1) return;
    panel->setVisible(true);
    panel->gotoAndStop(frame);
    seekBtn();
}

void DetailPanel::show() {
    if (auto panel = panel_.lock()) panel->setVisible(true);
}

void DetailPanel::close() {
    if (auto panel = panel_.lock()) panel->setVisible(false);
}

bool DetailPanel::isOpen() const {
    auto panel = panel_.lock();
    return panel && panel->visible();
}

void DetailPanel::seekBtn() {
    auto panel = panel_.lock();
    if (!panel) return;
    // The key of owner and tag identifies each listener, so wiring a button again when its frame
    // is revisited does not make one press step twice.
    auto wire = [&](std::shared_ptr<rt::DisplayObject> button, Tag tag, void (DetailPanel::*step)()) {
        // A frame without one of the three has no such step.
        if (button)
            conns_ += button->addEventListener(rt::ev::mouseDown,
                                               [this, step](rt::Event&) { (this->*step)(); }, {this, tag});
    };
    if (steps_ == Steps::FrameButtons) {
        wire(panel->getChildByName("nextBtn"), kNext, &DetailPanel::onNext);
        wire(panel->getChildByName("upBtn"), kUp, &DetailPanel::onUp);
    }
    wire(required_->child(*panel, "closeBtn"), kClose, &DetailPanel::close);
}

void DetailPanel::onNext() {
    auto panel = panel_.lock();
    if (!panel) return;
    // On frame 5 of 5 the panel stays where it is; from frame 4 it goes to 5.
    if (panel->currentFrame() < panel->totalFrames()) panel->gotoAndStop(panel->currentFrame() + 1);
    seekBtn();
}

void DetailPanel::onUp() {
    auto panel = panel_.lock();
    if (!panel) return;
    if (panel->currentFrame() > 1) panel->gotoAndStop(panel->currentFrame() - 1);
    seekBtn();
}

}  // namespace textbook
