/*
 * Handles selecting, renaming and closing a tab by mouse. The current frame is itself the
 * selection state, while a shared weak pointer names the selected tab for the note area. Selecting
 * a tab deselects the previous one, then loads this tab's note into the note area; closing is left
 * to the strip that holds the tab.
 */
#include "shell/tapClass.h"

#include "rt/Filters.h"
#include "rt/Stage.h"
#include "shell/mainTextClass.h"
#include "shell/tapContainerClass.h"
#include "shell/whiteBoardMain.h"

namespace textbook {

namespace {
// Weak, so that it never outlives the tab it names, and reset when a whiteboard is built, so that it never
// names a tab of an earlier opening.
std::weak_ptr<tapClass> gNowTap;

constexpr std::uintptr_t kPress = 1, kRename = 2;

// Climbs from `obj` through its parents, so a press on something nested inside the close button
// still counts as a press on the button.
bool isWithin(const rt::DisplayObject* obj, const rt::DisplayObject* part) {
    for (; obj; obj = obj->parent())
        if (obj == part) return true;
    return false;
}
}  // namespace

std::shared_ptr<tapClass> tapClass::nowTap() {
    return gNowTap.lock();
}

void tapClass::resetNowTap() {
    gNowTap.reset();
}

void tapClass::onConstructed() {
    name_txt = childAs<rt::TextField>("name_txt");
    input_txt = childAs<rt::TextField>("input_txt");
    cls_btn = getChildByName("cls_btn");
    gotoAndStop(1);
    if (input_txt) input_txt->setVisible(false);
    textContent.clear();
    rt::DropShadowFilter shadow;
    shadow.distance = 1;
    shadow.angle = 45;
    shadow.color = 0x000000;
    shadow.alpha = 1;
    shadow.blurX = 5;
    shadow.blurY = 5;
    shadow.strength = 0.65;
    setFilters({shadow});
    addEventListener(rt::ev::mouseDown, [this](rt::Event& e) { onPress(e); }, {this, kPress});
}

std::string tapClass::title() const {
    return name_txt ? name_txt->text() : std::string();
}

void tapClass::setTitle(const std::string& title) {
    if (name_txt) name_txt->setText(title);
    if (input_txt) input_txt->setText(title);
}

void tapClass::setContent(const std::string& title, const std::string& note) {
    setTitle(title);
    textContent = note;
}

// The title and the close button respond only on a tab that is already selected; the first press
// on another tab just selects it, wherever it lands.
void tapClass::onPress(rt::Event& e) {
    const rt::DisplayObject* target = e.targetObject();
    if (isSelected()) {
        if (name_txt && target == name_txt.get()) {
            startRename();
        } else if (cls_btn && isWithin(target, cls_btn.get())) {
            if (auto* strip = dynamic_cast<tapContainerClass*>(parent())) strip->removeChild(this);
            // The strip has already selected a neighbour; going on to selected(true) would give
            // the selection back to the tab just removed.
            return;
        }
    }
    selected(true);
}

void tapClass::startRename() {
    if (!input_txt || !name_txt) return;
    input_txt->setText(name_txt->text());
    input_txt->setVisible(true);
    name_txt->setVisible(false);
    // The new title may grow only as far as the whiteboard's bound on its text leaves room.
    if (auto board = whiteBoardMain::instance()) input_txt->setMaxBytes(board->roomFor(title().size()));
    if (rt::Stage* s = stage()) s->setFocus(input_txt.get());
    input_txt->setSelection(0, input_txt->length());
    renameListener_ = input_txt->addEventListener(rt::ev::focusOut, [this](rt::Event&) { commitRename(); },
                                                  {this, kRename});
}

// Runs on focus loss, however that comes about, and takes the editor's text as it is, even when
// empty. Removing the listener first lets each rename commit once.
void tapClass::commitRename() {
    renameListener_.remove();
    if (!input_txt || !name_txt) return;
    name_txt->setText(input_txt->text());
    input_txt->setVisible(false);
    name_txt->setVisible(true);
}

void tapClass::placeLabels(double labelY, double closeY) {
    if (name_txt) name_txt->setY(labelY);
    if (input_txt) input_txt->setY(labelY);
    if (cls_btn) cls_btn->setY(closeY);
}

void tapClass::selected(bool on) {
    if (!on) {
        placeLabels(kLabelY, kCloseY);
        gotoAndStop(1);
        return;
    }
    // This may be the same tab, which then passes through the unselected look and loads its note
    // again; edits survive because the note area has already stored them in `textContent`.
    if (auto previous = nowTap()) previous->selected(false);
    placeLabels(kLabelYSelected, kCloseYSelected);
    gotoAndStop(2);
    // Must precede the call below: the note area writes its field into the tab named here, so a
    // late change would put this note into the previous tab.
    gNowTap = std::static_pointer_cast<tapClass>(shared_from_this());
    if (auto area = mainTextClass::instance()) area->showTabNote(textContent);
}

}  // namespace textbook
