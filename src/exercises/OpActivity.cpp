#include "exercises/OpActivity.h"

#include "common/ChildScan.h"
#include "common/LibrarySounds.h"
#include "rt/MovieClip.h"
#include "shell/ContentPage.h"

namespace textbook {

namespace {
constexpr int kRegions = 4;
constexpr int kUncoloured = 1, kColoured = 2;

// The name of the object that took the press: the handlers go by it, so a press on a child of a button
// is not a press on the button.
std::string pressedName(const rt::Event& e) {
    const rt::DisplayObject* target = e.targetObject();
    return target ? target->name() : std::string();
}
}  // namespace

OpActivity::OpActivity(ContentPage& host) : ActivityComponent(host) {}

void OpActivity::init(const ActivityArgs&) {
    for (int i = 1; i <= kRegions; ++i)
        if (auto region = required().clip("click" + std::to_string(i))) {
            region->gotoAndStop(kUncoloured);
            region->takePressesAsWhole();
        }
    for (const char* name : {"mc_read1", "mc_read2"})
        if (auto button = required().child(name)) {
            button->setButtonMode(true);
            conns_ += listen(*button, rt::ev::mouseDown, [this](rt::Event& e) { onSoundDown(e); });
        }
    for (const char* name : {"bucketBtn", "eraserBtn"})
        if (auto button = required().child(name))
            conns_ += listen(*button, rt::ev::mouseDown, [this](rt::Event& e) { onItemDown(e); });
    auto bucket = required().child("mc_bucket");
    auto eraser = required().child("mc_eraser");
    for (const auto& c : {bucket, eraser})
        if (c) c->setVisible(false);
    // Neither cursor is raised, and the system pointer stays beside either.
    const CursorClip::Settings settings{{}, CursorClip::Raise::Never, CursorClip::SystemPointer::Keep,
                                        CursorClip::Showing::WhileOn};
    bucket_ = CursorClip(bucket, settings);
    eraser_ = CursorClip(eraser, settings);
}

void OpActivity::onItemDown(rt::Event& e) {
    const std::string name = pressedName(e);
    CursorClip* on = nullptr;
    CursorClip* off = nullptr;
    if (name == "bucketBtn") {
        _nowStatus = "bucket";
        on = &bucket_;
        off = &eraser_;
    } else if (name == "eraserBtn") {
        _nowStatus = "eraser";
        on = &eraser_;
        off = &bucket_;
    } else {
        return;
    }
    off->off();
    on->on(rt::stagePosition(e).value_or(rt::Point{}));
    // Keyed, so a second pick adds nothing; added now, it hears this very press when it reaches the page.
    conns_ += listen(*_nowThis, rt::ev::mouseDown, [this](rt::Event& ev) { onBtnDown(ev); }, {this, 1});
}

void OpActivity::onBtnDown(rt::Event& e) {
    auto* target = dynamic_cast<rt::MovieClip*>(e.targetObject());
    if (!target || !hasPrefix(target->name(), "click")) return;
    if (_nowStatus == "eraser")
        target->gotoAndStop(kUncoloured);
    else if (_nowStatus == "bucket")
        target->gotoAndStop(kColoured);
}

void OpActivity::onSoundDown(rt::Event& e) {
    const std::string name = pressedName(e);
    std::string sound;
    if (name == "mc_read1")
        sound = "sound_3";
    else if (name == "mc_read2")
        sound = "sound_4";
    else
        return;
    playOneShot(*_nowThis, sound, MissingEnding::Paste);
}

void OpActivity::exit() {
    conns_.clear();
}

}  // namespace textbook
