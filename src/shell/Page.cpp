/*
 * Turns a page movie's navigation children into buttons and hands each pressed name to the shell.
 * Construction leads to init(), at once or when the page reaches the stage; init() wires the
 * children and waits for removal from the stage, which drops the wiring. The shell is looked up at
 * each press, not stored.
 */
#include "shell/Page.h"

#include "common/HoverFrames.h"
#include "common/LibrarySounds.h"
#include "rt/Trace.h"
#include "shell/Main.h"

namespace textbook {

namespace {
// Handler keys: the page starts and ends once, however often it is told to.
constexpr std::uintptr_t kAdded = 4, kRemoved = 5;
bool beginsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}
}  // namespace

bool Page::isNavigationName(const std::string& n) {
    // These match as prefixes, so "content12" counts and so would "backdrop"; the two names below
    // must match whole.
    for (const char* prefix : {"book", "dir", "section", "content", "exit", "back"})
        if (beginsWith(n, prefix)) return true;
    return n == "pdfBtn" || n == "open_wb";
}

void Page::onConstructed() {
    if (stage()) {
        init();
        return;
    }
    addedListener_ = addEventListener(rt::ev::addedToStage,
                                      [this](rt::Event&) {
                                          // Removed before init() runs, so being added to the
                                          // stage again does not start the page a second time.
                                          addedListener_.remove();
                                          init();
                                      },
                                      {this, kAdded});
}

void Page::init() {
    rt::trace("啟動Page功能");
    setBtn();
    removedListener_ =
        addEventListener(rt::ev::removedFromStage, [this](rt::Event&) { removeSwf(); }, {this, kRemoved});
}

void Page::removeSwf() {
    removedListener_.remove();
    removeBtn();
}

Main* Page::shell() const {
    return shellOf(*this);
}

void Page::setBtn() {
    for (int i = numChildren() - 1; i >= 0; --i) {
        auto child = getChildAt(i);
        if (!child || !isNavigationName(child->name())) continue;
        if (auto* clip = dynamic_cast<rt::MovieClip*>(child.get())) {
            rt::trace(clip->name());
            clip->gotoAndStop(1);
            clip->setButtonMode(true);
            clip->takePressesAsWhole();
        }
        // A child that already has a press listener keeps it and gets none here. Hover is checked
        // separately, and mouseOver alone decides for both hover listeners.
        if (!child->hasEventListener(rt::ev::mouseDown))
            buttons_ += child->addEventListener(rt::ev::mouseDown, [this](rt::Event& e) { onPress(e); });
        if (!child->hasEventListener(rt::ev::mouseOver)) {
            auto hover = hoverFrames([this](rt::Event&) { playLibrarySound("sound_btn"); });
            buttons_ += child->addEventListener(rt::ev::mouseOver, hover.enter);
            buttons_ += child->addEventListener(rt::ev::mouseOut, hover.leave);
        }
    }
}

void Page::removeBtn() {
    buttons_.clear();
}

void Page::onPress(rt::Event& e) {
    rt::DisplayObject* button = e.currentObject();
    if (!button) return;
    std::string name = button->name();  // the button may go with the page during the call below
    rt::trace(name);
    Main* main = shell();
    // Without a shell the press is traced and nothing more.
    if (!main) return;
    // Only this exact name exits; another name beginning with "exit" goes to changePage() like any
    // page name.
    if (name == "exitBtn")
        main->exitALL();
    else if (name == "pdfBtn")
        main->openPDF();
    else
        main->changePage(name);
}

void Page::playLibrarySound(const std::string& exportName) {
    playOneShot(*this, exportName, MissingEnding::Cancel);
}

}  // namespace textbook
