#pragma once
// The whiteboard's note area: a multiline input field holding the selected tab's note. Every edit goes
// into the tab at once, and a change of the line count shows or hides the scroll bar.
#include <memory>
#include <string>

#include "rt/MovieClip.h"
#include "rt/TextField.h"

namespace textbook {

class mainTextClass : public rt::MovieClip {
  public:
    void onConstructed() override;

    // The note area of the whiteboard open now, or null.
    static std::shared_ptr<mainTextClass> instance();
    static void resetInstance();

    // Sets the text; nothing follows (neither the tab nor the scroll bar).
    void setContent(const std::string& text);
    // Shows a tab's note that was just selected: the caret at its end, and the scroll bar following the
    // note's line count.
    void showTabNote(const std::string& note);
    // Shows or hides the scroll bar by the line count now, as an edit that changed it does.
    void followLineCount();

    // The line count of `textArea` seen at the last edit.
    int nowLines = 1;

    // Author-placed children.
    std::shared_ptr<rt::TextField> textArea;
    std::shared_ptr<rt::DisplayObject> textMask;

  private:
    void onChange();
    void onFocusOut();
    // The note may grow only as far as the whiteboard's bound on its text leaves room.
    void limitInput();
    rt::Connections edits_;  // the note field's edits, focus and focus loss
};

}  // namespace textbook
