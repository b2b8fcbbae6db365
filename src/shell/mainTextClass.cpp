/*
 * Keeps the note field, the selected tab and the scroll bar in step. The field's text and the
 * tab's `textContent` are separate copies: selecting a tab fills the field, while the change and
 * focus-out handlers write the field back to whichever tab `tapClass::nowTap` names. The
 * whiteboard supplies the input bound and the bar, and each use of it allows for there being none.
 */
#include "shell/mainTextClass.h"

#include "rt/Trace.h"
#include "shell/scrollClass.h"
#include "shell/tapClass.h"
#include "shell/whiteBoardMain.h"

namespace textbook {

namespace {
// Weak and reset with every new whiteboard: it never names the note area of an earlier opening.
std::weak_ptr<mainTextClass> gInstance;
}  // namespace

std::shared_ptr<mainTextClass> mainTextClass::instance() {
    return gInstance.lock();
}

void mainTextClass::resetInstance() {
    gInstance.reset();
}

void mainTextClass::onConstructed() {
    textArea = childAs<rt::TextField>("textArea");
    textMask = getChildByName("textMask");
    gInstance = std::static_pointer_cast<mainTextClass>(shared_from_this());
    if (!textArea) return;
    nowLines = textArea->numLines();
    // The bar takes line counts and scroll positions from this field; without a target it can
    // neither size nor place its thumb.
    scrollClass::setTarget(textArea);
    if (auto tab = tapClass::nowTap()) textArea->setText(tab->textContent);
    edits_.clear();
    edits_ += textArea->addEventListener(rt::ev::change, [this](rt::Event&) { onChange(); });
    edits_ += textArea->addEventListener(rt::ev::focusOut, [this](rt::Event&) { onFocusOut(); });
    edits_ += textArea->addEventListener(rt::ev::focusIn, [this](rt::Event&) { limitInput(); });
}

void mainTextClass::limitInput() {
    // Input reaches the note only while it has the focus, and nothing else changes the other tabs then.
    auto board = whiteBoardMain::instance();
    auto tab = tapClass::nowTap();
    if (textArea && board && tab) textArea->setMaxBytes(board->roomFor(tab->textContent.size()));
}

void mainTextClass::setContent(const std::string& text) {
    if (textArea) textArea->setText(text);
}

void mainTextClass::showTabNote(const std::string& note) {
    if (!textArea) return;
    textArea->setText(note);
    followLineCount();
}

void mainTextClass::followLineCount() {
    if (!textArea) return;
    nowLines = textArea->numLines();
    auto board = whiteBoardMain::instance();
    // Called even to hide the bar, since scrollClass::setVisible also sizes the thumb for the new
    // note. 18 lines pass false, 19 pass true.
    if (board && board->sb_bar) board->sb_bar->setVisible(nowLines > scrollClass::kLinesOnView);
}

void mainTextClass::onChange() {
    if (!textArea) return;
    if (auto tab = tapClass::nowTap()) tab->textContent = textArea->text();
    int lines = textArea->numLines();
    rt::trace("now:" + std::to_string(nowLines));
    rt::trace("num:" + std::to_string(lines));
    // Every change of the count matters, not just the step from 18 to 19: from 19 to 20 lines the
    // bar stays, but its thumb shrinks from about 379 to 360 px.
    if (lines != nowLines) {
        rt::trace("!!!! " + std::to_string(lines));
        auto board = whiteBoardMain::instance();
        if (board && board->sb_bar) board->sb_bar->setVisible(lines > scrollClass::kLinesOnView);
    }
    nowLines = lines;
}

void mainTextClass::onFocusOut() {
    if (!textArea) return;
    if (auto tab = tapClass::nowTap()) tab->textContent = textArea->text();
}

}  // namespace textbook
