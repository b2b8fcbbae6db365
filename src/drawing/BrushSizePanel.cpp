/*
 * Lets the user set the pen's size with a knob on a small panel. A knob release or a track press
 * ends in onKnobUp, which turns the knob's x into a size through sizeAt and hands it to the
 * `sized` hook. The panel starts hidden; toggle opens and closes it, and once armClosing has run,
 * the next "onBrushDown" on the host closes it too. init must come first, since the other steps
 * use its hooks and weak pointers.
 */
#include "drawing/BrushSizePanel.h"

#include <algorithm>
#include <cmath>

#include "drawing/ColorPen.h"
#include "rt/DisplayObjectContainer.h"

namespace textbook {

namespace {
// The two listeners that are added anew during use pass one of these with `this`; the four that
// init adds pass an empty key.
enum Key : std::uintptr_t { kStrokeWatch = 1, kKnobRelease };

// The knob's track, in the panel's coordinates: x from 1.5 to 90, y fixed at 44.15.
const rt::Rect kKnobTrack{1.5, 44.15, 88.5, 0};
}  // namespace

bool BrushSizePanel::init(rt::DisplayObjectContainer& host, RequiredChild& required, Hooks hooks) {
    exit();
    hooks_ = std::move(hooks);
    host_ = host.weak_from_this();
    auto panel = host.getChildByName("brush_mc");
    panel_ = panel;
    if (!panel) return false;
    panel->setVisible(false);
    auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(panel);
    auto knob = box ? required.child(*box, "btn_bSize") : nullptr;
    auto track = box ? required.child(*box, "mc_bSize") : nullptr;
    if (!knob || !track) return true;  // a panel without its knob or track sets no size
    for (const auto& p : {knob, track}) {
        p->setButtonMode(true);
        p->takePressesAsWhole();
    }
    conns_ += hooks_.listen(*knob, rt::ev::mouseDown, [this](rt::Event&) { onKnobDown(); }, {});
    conns_ += hooks_.listen(*knob, rt::ev::mouseOver, [this](rt::Event&) { onKnobOver(); }, {});
    conns_ += hooks_.listen(*knob, rt::ev::mouseOut, [this](rt::Event&) { onKnobOut(); }, {});
    conns_ += hooks_.listen(*track, rt::ev::mouseDown, [this](rt::Event&) { onTrackDown(); }, {});
    return true;
}

void BrushSizePanel::exit() {
    strokeWatch_.remove();
    conns_.clear();
    knobRelease_.remove();
}

// Unlike toggle, this does not arm the closing, so a stroke leaves the panel open unless
// armClosing is called as well.
void BrushSizePanel::show() {
    if (auto panel = panel_.lock()) panel->setVisible(true);
}

void BrushSizePanel::armClosing() {
    auto host = host_.lock();
    if (panel_.expired() || !host) return;
    strokeWatch_ = hooks_.listen(*host, "onBrushDown", [this](rt::Event&) { hide(); }, {this, kStrokeWatch});
}

void BrushSizePanel::hide() {
    // The watch serves one closing; the next opening has to arm it again.
    strokeWatch_.remove();
    if (auto panel = panel_.lock()) panel->setVisible(false);
}

void BrushSizePanel::toggle() {
    auto panel = panel_.lock();
    if (!panel) return;
    if (panel->visible()) {
        hide();
        return;
    }
    panel->setVisible(true);
    // Without a pen the panel is not armed, and another toggle closes it.
    if (hooks_.pen()) armClosing();
}

int BrushSizePanel::sizeAt(double knobX) {
    // 125 * 0.2 is 25, so sizes run from 3 at BRUSH_MIN to 28 at BRUSH_MAX; halfway gives 15.5,
    // cut to 15. The size falls to 0 once the knob is 12% of the range left of BRUSH_MIN.
    const double size = 3 + (knobX - BRUSH_MIN) / (BRUSH_MAX - BRUSH_MIN) * 125 * 0.2;
    // A track whose origin lies right of its left end would give a negative width: none reaches the pen.
    if (!(size > 0) || !std::isfinite(size)) return 0;
    // The upper limit is applied before the cast, which is undefined for a double that does not
    // fit an int.
    return static_cast<int>(std::min(std::trunc(size), 1000.0));
}

// Looks the child up at each use instead of keeping it, so a panel or part that has gone gives
// null and the callers do nothing.
template <class T>
std::shared_ptr<T> BrushSizePanel::part(const std::string& name) const {
    auto panel = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(panel_.lock());
    return panel ? panel->childAs<T>(name) : nullptr;
}

void BrushSizePanel::onKnobOver() {
    // A press on the knob draws nothing.
    if (ColorPen* pen = hooks_.pen()) pen->stopPen(true);
}

void BrushSizePanel::onKnobOut() {
    if (ColorPen* pen = hooks_.pen()) pen->stopPen(false);
}

void BrushSizePanel::onKnobDown() {
    auto knob = part("btn_bSize");
    if (!knob) return;
    if (ColorPen* pen = hooks_.pen()) pen->setIsDrawing(false);
    // Added at each press and removed in onKnobUp, so it lasts for one drag.
    knobRelease_ =
        hooks_.listen(*knob, rt::ev::mouseUp, [this](rt::Event&) { onKnobUp(); }, {this, kKnobRelease});
    knob->startDrag(false, kKnobTrack);
}

void BrushSizePanel::onKnobUp() {
    auto knob = part("btn_bSize");
    if (!knob) return;
    knob->stopDrag();
    knobRelease_.remove();
    // The size is reported here only, so the pen keeps its old size while the knob is still
    // moving.
    hooks_.sized(sizeAt(knob->x()));
}

void BrushSizePanel::onTrackDown() {
    auto knob = part("btn_bSize");
    auto track = part("mc_bSize");
    if (!knob || !track) return;
    // This x comes from the track's own coordinates and is not held to kKnobTrack, so sizeAt has
    // to accept values beyond either end.
    knob->setX(track->mouseX());
    // A press on the track counts as a finished drag: there is no release to wait for, and the
    // size is reported at once.
    onKnobUp();
}

}  // namespace textbook
