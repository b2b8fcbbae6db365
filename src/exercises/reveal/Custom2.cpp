#include "exercises/reveal/Custom2.h"

#include "common/CursorClip.h"
#include "shell/ContentPage.h"

namespace textbook {

void Custom2::init(const ActivityArgs&) {
    ContentPage& page = *_nowThis;
    required().clip("bigMc");
    auto btn = page.getChildByName("btn_mag");
    magnifier_.init(page, required(),
                    {.hotSpots = Magnifier::HotSpots::AlwaysTakePresses,
                     .start = btn ? Magnifier::Start::Off : Magnifier::Start::OnWithoutGlass});
    // A switch without its glass is left out: the mode it would turn on has nothing to show.
    if (btn && required().child("mag"))
        listen(*btn, rt::ev::mouseDown, [this](rt::Event& e) { changeMag(e); });
    if (auto mouse = page.getChildByName("btn_mouse"))
        listen(*mouse, rt::ev::mouseDown, [this](rt::Event&) { changeMouse(); });
    // Plain stepping, traced "開啟" + name + "頁面，種類為" with nothing after it.
    stepping_.init(page, {});
}

void Custom2::changeMag(const rt::Event& e) {
    if (magnifier_.isOn())
        magnifier_.off();
    else
        magnifier_.on(rt::stagePosition(e).value_or(rt::Point{}));
}

void Custom2::changeMouse() {
    // Without a glass there is no magnifier to end.
    if (_nowThis->getChildByName("mag")) magnifier_.off();
}

void Custom2::exit() {
    magnifier_.exit();
    stepping_.exit();
}

}  // namespace textbook
