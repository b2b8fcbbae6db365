#include "exercises/games/Custom16.h"

#include "common/ChildScan.h"
#include "common/LibrarySounds.h"
#include "rt/MovieClip.h"
#include "rt/SoundChannel.h"
#include "shell/ContentPage.h"

namespace textbook {

namespace {
// Every clip of the page named from this (lower-case) letter is a hidden item.
constexpr const char* kItemPrefix = "a";
}  // namespace

Custom16::Custom16(ContentPage& host) : ActivityComponent(host) {}

void Custom16::init(const ActivityArgs&) {
    stepping_.init(*_nowThis, {SubPageStepping::Call::Plain, SubPageStepping::TraceForm::KindLabel, {}});
    if (auto clearBtn = required().child("clearBtn"))
        listen(*clearBtn, rt::ev::mouseDown, [this](rt::Event&) { clear(); });
    if (auto mouseBtn = required().child("btn_mouse"))
        listen(*mouseBtn, rt::ev::mouseDown, [this](rt::Event&) { startPage(); });
    // hit2 is the wrong area; hit1, a second one, is optional.
    for (const auto& hit : {_nowThis->getChildByName("hit1"), required().child("hit2")})
        if (hit) {
            listen(*hit, rt::ev::mouseDown, [this](rt::Event&) { onWrongDown(); });
            hit->setButtonMode(true);
        }
    initBtn();
}

void Custom16::initBtn() {
    _count = 0;
    _itemCount = 0;
    for (const auto& item : clipsWithPrefix(*_nowThis, kItemPrefix)) {
        item->setButtonMode(true);
        item->setAlpha(0);  // still takes presses
        item->gotoAndStop(1);
        armed_.arm(item, [this](const std::shared_ptr<rt::MovieClip>& it) { onRightDown(it); });
        ++_itemCount;
    }
}

void Custom16::startPage() {
    _isStart = true;
}

void Custom16::onRightDown(const std::shared_ptr<rt::MovieClip>& item) {
    if (!_isStart) return;
    item->setAlpha(1);
    armed_.disarm(*item);
    item->gotoAndStop(2);
    // Without the sound the item stays found but uncounted, so this page never reaches its win.
    if (!playOneShot(*_nowThis, "sound_right", MissingEnding::CancelNoName)) return;
    if (++_count != _itemCount) return;
    if (auto win = playOneShot(*_nowThis, "sound_win", MissingEnding::CancelNoName)) _winSch = std::move(win);
}

void Custom16::onWrongDown() {
    if (_isStart) playOneShot(*_nowThis, "sound_wrong", MissingEnding::CancelNoName);
}

void Custom16::clear() {
    if (_winSch) _winSch->stop();
    initBtn();
}

void Custom16::exit() {
    stepping_.exit();
    armed_.clear();
    // The buttons' and wrong areas' presses end with the component's listening (see ActivityComponent).
}

}  // namespace textbook
