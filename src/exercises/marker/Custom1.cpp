#include "exercises/marker/Custom1.h"

#include "exercises/marker/MarkerBounds.h"
#include "rt/DisplayObjectContainer.h"
#include "rt/Player.h"
#include "rt/Trace.h"
#include "shell/ContentPage.h"

namespace textbook {

Custom1::Custom1(ContentPage& host) : ActivityComponent(host) {}

void Custom1::init(const ActivityArgs&) {
    rt::trace("客製化功能1");
    auto marker = _nowThis->getChildByName("mc_drag");
    if (!marker) return;
    marker->takePressesAsWhole();
    marker->setButtonMode(true);
    listen(*marker, rt::ev::mouseDown, [this](rt::Event&) { onDown(); });
}

void Custom1::onDown() {
    auto marker = _nowThis->getChildByName("mc_drag");
    if (!marker) return;
    // The release reaches the marker wherever the pointer is, beyond the bounds too.
    release_ = listen(*marker, rt::ev::mouseUp, [this](rt::Event&) { onUp(); }, {this, 1});
    marker->startDrag(true, kMarkerBounds);
}

void Custom1::onUp() {
    release_.remove();
    if (auto marker = _nowThis->getChildByName("mc_drag")) marker->stopDrag();
}

void Custom1::exit() {
    // The drag ends with the page, whichever way it was left.
    if (auto marker = _nowThis->getChildByName("mc_drag")) marker->stopDrag();
}

}  // namespace textbook
