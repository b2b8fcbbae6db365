#pragma once
// A rectangle of text laid out with Pango: dynamic (shown, optionally selectable) or input (edited by the
// user through the keyboard, text input and input-method composition while it has the focus).
//
// Indices (selection, caret) count Unicode characters (code points), not bytes or UTF-16 units.
// Lines are separated by LF; numLines counts wrapped lines; scrollV and friends count lines from 1.
// The field's box (setSize) is its width and height: DisplayObject::width()/height() report it, and the
// field hits on the whole box; setting width or height changes the box, as setSize does. A field listens to
// its own presses (to place the caret), so it always has a mouseDown listener.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "rt/DisplayObject.h"
#include "rt/TextFormat.h"

namespace rt {

namespace text {
class TextLayout;
}

class TextField : public DisplayObject {
  public:
    TextField();
    ~TextField() override;

    // --- content ----------------------------------------------------------------------------------
    const std::string& text() const { return text_; }
    // Replaces the text exactly as given (invalid UTF-8 and NUL become U+FFFD), puts the caret at the end
    // with nothing selected, keeps scrollV where it is still valid, and fires no event.
    void setText(std::string utf8);
    // Length in characters.
    int length() const { return length_; }

    // A field has one format for all of its text, now and to come: both setters set it, and setText and
    // typing keep it.
    const TextFormat& defaultTextFormat() const { return format_; }
    void setDefaultTextFormat(const TextFormat& f) { setTextFormat(f); }
    const TextFormat& textFormat() const { return format_; }
    void setTextFormat(const TextFormat& f);

    // --- kind -------------------------------------------------------------------------------------
    // "dynamic" (the default) or "input"; other values are ignored.
    const std::string& type() const { return type_; }
    void setType(const std::string& t);
    bool isInput() const { return type_ == "input"; }
    // Enter inserts a line break, and pasted line breaks are kept, only in multiline fields.
    bool multiline() const { return multiline_; }
    void setMultiline(bool on);
    // Lines wrap at the box width (without it, single-line input fields scroll sideways).
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    // Whether the user can select (and copy) text with the pointer and keyboard. Selectable dynamic
    // fields take the focus so that copy works; only input fields show a caret and accept edits.
    bool selectable() const { return selectable_; }
    void setSelectable(bool on);
    // Most characters the user may bring the text to (0: no limit). Text set by code is not limited.
    int maxChars() const { return maxChars_; }
    void setMaxChars(int n);
    // Most bytes of UTF-8 the user may bring the text to (kNoByteLimit: no limit); what does not fit is
    // cut at a character. Text set by code is not limited.
    std::size_t maxBytes() const { return maxBytes_; }
    void setMaxBytes(std::size_t n) { maxBytes_ = n; }
    static constexpr std::size_t kNoByteLimit = SIZE_MAX;

    // --- box --------------------------------------------------------------------------------------
    void setSize(double w, double h);
    void setWidth(double w) override { setSize(w, boxH_); }
    void setHeight(double h) override { setSize(boxW_, h); }
    double boxWidth() const { return boxW_; }
    double boxHeight() const { return boxH_; }
    bool border() const { return border_; }
    void setBorder(bool on);
    unsigned borderColor() const { return borderColor_; }
    void setBorderColor(unsigned rgb);
    bool background() const { return background_; }
    void setBackground(bool on);
    unsigned backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(unsigned rgb);

    // --- layout and scrolling ---------------------------------------------------------------------
    int numLines() const;
    // First visible line (from 1); setting it clamps to 1..maxScrollV.
    int scrollV() const;
    void setScrollV(int line);
    // The largest useful scrollV: 1 when every line fits in the box.
    int maxScrollV() const;
    // The last line that is wholly visible at the current scrollV.
    int bottomScrollV() const;
    // Size of the laid-out text in pixels (without the 2 px gutter on each side).
    double textWidth() const;
    double textHeight() const;

    // --- selection --------------------------------------------------------------------------------
    // Both ends are clamped to 0..length; the caret goes to `end`.
    void setSelection(int begin, int end);
    int selectionBeginIndex() const { return std::min(anchor_, caret_); }
    int selectionEndIndex() const { return std::max(anchor_, caret_); }
    int caretIndex() const { return caret_; }
    // The character at a point in the field's own coordinates (for a press), clamped to the text.
    int charIndexAtPoint(double localX, double localY) const;

    // --- display object hooks ---------------------------------------------------------------------
    bool contentBounds(Rect& out) const override;
    bool hitContent(Point p) const override;
    // Background, text, selection, composition, caret and border, clipped to the box.
    void drawContent(_cairo* cr) const override;
    bool acceptsFocus() const override;
    // Laid-out text is kept as a picture while the field has no caret to show.
    bool cachesContent() const override { return !focused(); }

  protected:
    void onKeyDown(const KeyboardEvent& e) override;
    void onTextInput(const std::string& utf8) override;
    void onComposition(const std::string& utf8, int cursor) override;
    void onFocusChanged(bool focused) override;

  private:
    const text::TextLayout& layout() const;
    // The text as shown while a composition is under way (it stands in for the selection).
    const text::TextLayout& preeditLayout() const;
    void invalidateLayout();
    // The composition's layout is to be made again from the field's (the text or the selection changed).
    void compositionStale() const;
    double wrapWidth() const;
    int clampScroll(int line) const;
    bool focused() const;
    // The byte of character `index` of the text.
    std::size_t byteOf(int index) const;
    // Selection moves and edits made by the user.
    void moveCaret(int to, bool extend);
    void moveLine(int delta, bool extend);
    void replaceSelection(const std::string& utf8);
    void deleteRange(int from, int to);
    void insertFromUser(const std::string& utf8);
    void copySelection() const;
    void revealCaret();
    void userEdited();
    void onPress(const MouseEvent& e);
    void onPointerDrag(double stageX, double stageY);
    void endPointerDrag();
    // Where the text's origin sits in box coordinates (gutter, alignment, scrolling).
    double originX() const;
    double originY() const;

    std::string text_;
    int length_ = 0;
    TextFormat format_;
    std::string type_ = "dynamic";
    bool multiline_ = false;
    bool wordWrap_ = false;
    bool selectable_ = true;
    int maxChars_ = 0;
    std::size_t maxBytes_ = kNoByteLimit;
    double boxW_ = 100, boxH_ = 100;
    bool border_ = false;
    unsigned borderColor_ = 0x000000;
    bool background_ = false;
    unsigned backgroundColor_ = 0xFFFFFF;

    int anchor_ = 0, caret_ = 0;
    mutable int scrollV_ = 1;  // kept within 1..maxScrollV whenever the layout is redone
    double scrollH_ = 0;       // pixels, for fields that do not wrap
    double preferredX_ = -1;   // kept across up/down moves
    std::string preedit_;      // input-method composition under way
    int preeditCursor_ = 0;    // in characters of the composition

    bool dragging_ = false;
    int dragAnchor_ = 0;
    Listener dragMove_, dragUp_;

    // Laid out again only after a change (text, format, box, wrapping); the composition has its own.
    mutable std::unique_ptr<text::TextLayout> layout_;
    mutable bool layoutDirty_ = true;
    mutable std::unique_ptr<text::TextLayout> preeditLayout_;
    mutable bool preeditDirty_ = true;
    mutable int preeditShown_ = -1;  // the characters of composition it holds; -1: made from nothing yet
};

}  // namespace rt
