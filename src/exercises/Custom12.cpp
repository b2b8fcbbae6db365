/*
 * Turns two frames of the song into picture changes on the host page. init sets both pictures to
 * frame 1 and hooks the music clip; the hooks call bgmStep, which only dispatches changeView, and
 * the listener in changeView1 alters the pictures. Which change comes next depends on count_, not
 * on the frame the song has reached.
 */
#include "exercises/Custom12.h"

#include "rt/MovieClip.h"
#include "shell/ContentPage.h"

namespace textbook {

namespace {
const std::string kChangeView = "changeView";
}  // namespace

Custom12::Custom12(ContentPage& host) : ActivityComponent(host) {}

std::shared_ptr<rt::MovieClip> Custom12::clip(const std::string& name) const {
    return _nowThis->childAs<rt::MovieClip>(name);
}

void Custom12::init(const ActivityArgs&) {
    stepping_.init(*_nowThis, {SubPageStepping::Call::WithToolKind, SubPageStepping::TraceForm::WithKind,
                               [] { return ToolKind::None; }});
    auto bgm = required().clip("bgm");
    if (bgm) bgm->gotoAndPlay(2);
    for (const char* name : {"mc1", "mc2"})
        if (auto mc = required().clip(name)) {
            mc->gotoAndStop(1);
            mc->setVisible(true);
        }
    listen(*_nowThis, kChangeView, [this](rt::Event&) { changeView1(); });
    count_ = 1;
    if (bgm) {
        // The hooks take the place of whatever the author put on those frames of the song.
        bgm->addFrameScript(kFirstChange, guard([this] { bgmStep(); }));
        bgm->addFrameScript(kSecondChange, guard([this] { bgmStep(); }));
    }
}

void Custom12::bgmStep() {
    rt::Event e(kChangeView, false);
    _nowThis->dispatchEvent(e);
}

// The first event shows frame 2 of mc1, hides mc2 and moves count_ from 1 to 2. The second hides
// mc1 and shows frame 2 of mc2. count_ then stays 2, so a third event sets that last state again.
void Custom12::changeView1() {
    auto mc1 = clip("mc1"), mc2 = clip("mc2");
    if (count_ == 1) {
        if (mc1) mc1->gotoAndStop(2);
        if (mc2) mc2->setVisible(false);
        count_ = 2;
    } else {
        if (mc1) mc1->setVisible(false);
        if (mc2) {
            mc2->setVisible(true);
            mc2->gotoAndStop(2);
        }
    }
}

void Custom12::stopMusic() {
    if (auto bgm = clip("bgm")) bgm->stop();
}

void Custom12::continueMusic() {
    auto bgm = clip("bgm");
    // A song already on its last frame is left there, so resuming does not set a finished song
    // going again.
    if (bgm && bgm->currentFrame() != bgm->totalFrames()) bgm->play();
}

void Custom12::exit() {
    stepping_.exit();
}

}  // namespace textbook
