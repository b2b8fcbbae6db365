#include "exercises/reveal/Custom17.h"

#include "rt/MovieClip.h"
#include "shell/ContentPage.h"

namespace textbook {

namespace {
constexpr int kNormal = 1, kOver = 2, kShown = 3;
}

void Custom17::init(const ActivityArgs&) {
    ContentPage& page = *_nowThis;
    // Plain stepping, traced "開啟" + name + "頁面，種類為" with nothing after it.
    stepping_.init(page, {});
    initView();
    const bool wired = toggle_.init(page, required(),
                                    {.button = "btn_ans",
                                     .overlay = "ansMc",
                                     .hiddenFrame = kOver,  // the pointer is still over it after a press
                                     .shownFrame = kShown,
                                     .startFrame = kNormal,
                                     .state = AnswerToggle::StateFrom::OverlayShown,
                                     .sound = "sound_ans",
                                     .ending = MissingEnding::CancelNoName,
                                     .soundAt = AnswerToggle::SoundAt::AfterSwitch});
    if (!wired) return;
    if (auto btn = page.childAs<rt::MovieClip>("btn_ans")) {
        // The pointer comes over and leaves the button as a whole: neither a move between its parts nor
        // the new parts of the frame it changes to count as coming or leaving.
        btn->takePressesAsWhole();
        rt::MovieClip* b = btn.get();
        listen(*btn, rt::ev::mouseOver, [this, b](rt::Event&) { onAnsOver(*b); });
    }
}

void Custom17::onAnsOver(rt::MovieClip& btn) {
    if (btn.currentFrame() == kShown) return;
    btn.gotoAndStop(kOver);
    rt::MovieClip* b = &btn;
    out_ = listen(btn, rt::ev::mouseOut, [this, b](rt::Event&) { onAnsOut(*b); });
}

void Custom17::onAnsOut(rt::MovieClip& btn) {
    out_.remove();
    if (btn.currentFrame() != kShown) btn.gotoAndStop(kNormal);
}

void Custom17::exit() {
    stepping_.exit();
    toggle_.exit();
    exitView();
}

}  // namespace textbook
