/*
 * Switches a page in and out of a mode in which pressing a hot spot opens a detail panel. init()
 * collects the hot spots and the glass, on() and off() change the flag, the glass and the hot
 * spots together, and showBig() turns the pressed spot's name into a panel frame. init() begins
 * with exit(), so a second start does not add to the listeners of the first.
 */
#include "common/Magnifier.h"

#include "common/ChildScan.h"
#include "common/NameParts.h"
#include "rt/MovieClip.h"

namespace textbook {

namespace {
constexpr std::uintptr_t kHotSpotPress = 1;
}

void Magnifier::init(rt::DisplayObjectContainer& host, RequiredChild& required, Settings settings) {
    exit();
    settings_ = settings;
    panel_.init(host, required);
    hotSpots_.clear();
    for (const auto& spot : clipsWithPrefix(host, "touch")) {
        conns_ += spot->addEventListener(rt::ev::mouseDown, [this](rt::Event& e) { showBig(e); },
                                         {this, kHotSpotPress});
        spot->takePressesAsWhole();
        hotSpots_.push_back(spot);
    }
    isMag_ = settings_.start == Start::OnWithoutGlass;
    setHotSpotsPressable(isMag_);
    auto glass = host.getChildByName("mag");
    glass_ = CursorClip(glass, {.park = {0.0, 0.0},
                                .raise = CursorClip::Raise::Never,
                                .pointer = CursorClip::SystemPointer::Hide,
                                .showing = CursorClip::Showing::WhileOn});
    if (glass) {
        glass->setVisible(false);
        glass->setX(0);
        glass->setY(0);
        glass->takeNoPresses();
        glass->bringToTop();
    }
}

void Magnifier::on(rt::Point stagePos) {
    isMag_ = true;
    glass_.on(stagePos);
    setHotSpotsPressable(true);
}

void Magnifier::off() {
    glass_.off();
    isMag_ = false;
    setHotSpotsPressable(false);
}

void Magnifier::exit() {
    conns_.clear();
    panel_.exit();
    // Only the glass's own drag ends: another clip may have taken the pointer since.
    if (auto glass = glass_.clip(); glass && glass_.isOn()) glass->stopDrag();
}

int Magnifier::frameOf(const std::string& hotSpotName) {
    // "touch12" gives 12; "touch" and "touch1a" both give 0, since one character that is no digit
    // voids the number.
    return decimalValue(tailAfter(hotSpotName, "touch"));
}

void Magnifier::showBig(const rt::Event& e) {
    // Needed for AlwaysTakePresses, where the spots hear presses while the mode is off.
    if (!isMag_) return;
    const rt::DisplayObject* spot = e.currentObject();
    if (!spot) return;
    panel_.open(frameOf(spot->name()));
}

void Magnifier::setHotSpotsPressable(bool on) {
    const bool pressable = on || settings_.hotSpots == HotSpots::AlwaysTakePresses;
    // The spots are held weakly, so one that has since been destroyed is skipped.
    for (const auto& weak : hotSpots_)
        if (auto spot = weak.lock()) spot->setMouseEnabled(pressable);
}

}  // namespace textbook
