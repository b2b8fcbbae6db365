#include "exercises/reveal/Custom18.h"

#include "rt/MovieClip.h"
#include "shell/ContentPage.h"

namespace textbook {

void Custom18::initView() {
    ContentPage& page = *_nowThis;
    auto btn = required().child("btn_mag");
    auto panel = required().clip("bigMc");
    if (!panel) return;
    big_.init(page, required(), DetailPanel::Steps::None);
    // A view that could not be closed again is not opened.
    if (!required().child(*panel, "closeBtn")) return;
    if (btn) listen(*btn, rt::ev::mouseDown, [this](rt::Event&) { big_.show(); });
}

void Custom18::exitView() {
    big_.exit();
    big_.close();
}

}  // namespace textbook
