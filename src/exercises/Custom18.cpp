/*
 * Opens the enlarged view on a press of btn_mag, once initView has found what it needs. Without
 * the panel nothing is set up; without its closeBtn the view is initialised but the button gets no
 * listener.
 */
#include "exercises/Custom18.h"

#include "exercises/RequiredChild.h"
#include "rt/MovieClip.h"
#include "shell/ContentPage.h"

namespace textbook {

namespace {
const char* const kKind = "custom18";
}

void Custom18::initView() {
    ContentPage& page = *_nowThis;
    auto btn = requiredChild(page, "btn_mag", kKind);
    auto panel = requiredClip(page, "bigMc", kKind);
    if (!panel) return;
    big_.init(page, DetailPanel::Steps::None);
    // A view that could not be closed again is not opened.
    if (!panel->getChildByName("closeBtn")) {
        traceMissingChild(kKind, "bigMc.closeBtn");
        return;
    }
    if (btn) listen(*btn, rt::ev::mouseDown, [this](rt::Event&) { big_.show(); });
}

void Custom18::exitView() {
    big_.exit();
    big_.close();
}

}  // namespace textbook
