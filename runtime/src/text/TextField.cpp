/*
 * A text box that lays out, scrolls, draws and edits UTF-8 text. Indices are characters, and
 * byteOf turns them into bytes of text_. Setters mark the layout dirty and layout() redoes it on
 * the next use, while edits made on a clean layout are patched in place. User edits go through
 * replaceSelection and then userEdited, which scrolls to the caret and sends the change event. A
 * composition under way stays out of text_: it is shown through a second layout derived from the
 * first.
 */
#include "rt/TextField.h"

#include <cairo.h>

#include <cmath>

#include "TextLayout.h"
#include "Utf8.h"
#include "rt/Clipboard.h"
#include "rt/Keyboard.h"
#include "rt/Player.h"
#include "rt/Stage.h"

namespace rt {

namespace {

// Space between the box and the text on every side.
constexpr double kGutter = 2;
// Lets a line whose bottom lands on the box edge within rounding count as visible.
constexpr double kFitSlack = 0.01;
constexpr unsigned kSelectionColor = 0xB4D5FE;

void setSource(cairo_t* cr, unsigned rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

}  // namespace

TextField::TextField() : layout_(std::make_unique<text::TextLayout>()) {
    // The field's own press handling runs before any listener added later (user code can override the
    // selection it makes).
    addEventListener(
        ev::mouseDown,
        [this](Event& e) {
            auto* me = dynamic_cast<MouseEvent*>(&e);
            if (me && e.target() == this) onPress(*me);
        },
        HandlerKey{this, 1});
}

TextField::~TextField() {
    // Both listeners sit on the stage and call back through a raw this, so they must not outlive
    // the field.
    dragMove_.remove();
    dragUp_.remove();
}

// --- content --------------------------------------------------------------------------------------

void TextField::setText(std::string utf8) {
    // Made valid first, since the character counts and byte offsets used everywhere else rely on
    // well-formed UTF-8. scrollV_ is left as it is here and clamped when the layout is redone. No
    // change event is sent: that is for user edits.
    text_ = text::makeValid(utf8);
    length_ = text::charCount(text_);
    anchor_ = caret_ = length_;
    scrollH_ = 0;
    invalidateLayout();
}

void TextField::setTextFormat(const TextFormat& f) {
    if (f == format_) return;
    format_ = f;
    invalidateLayout();
}

// --- kind -----------------------------------------------------------------------------------------

void TextField::setType(const std::string& t) {
    // Names other than these two are ignored, and setting the present type again keeps a
    // composition going.
    if ((t != "input" && t != "dynamic") || t == type_) return;
    type_ = t;
    preedit_.clear();
    compositionStale();
    markChanged();
}

void TextField::setMultiline(bool on) {
    // Takes effect on text typed, pasted or composed from now on; line breaks already in the text
    // stay.
    multiline_ = on;
}

void TextField::setWordWrap(bool on) {
    if (on == wordWrap_) return;
    wordWrap_ = on;
    scrollH_ = 0;
    invalidateLayout();
}

void TextField::setSelectable(bool on) {
    selectable_ = on;
    markChanged();
}

void TextField::setMaxChars(int n) {
    // 0 stands for no limit, and negative numbers become 0. Text already longer is not cut; the
    // limit is applied as the user inserts.
    maxChars_ = std::max(0, n);
}

// --- box ------------------------------------------------------------------------------------------

void TextField::setSize(double w, double h) {
    // NaN and infinities are ignored, since they would spread into the wrap width and the scroll
    // limits.
    if (!std::isfinite(w) || !std::isfinite(h)) return;
    boxW_ = std::max(0.0, w);
    boxH_ = std::max(0.0, h);
    invalidateLayout();
}

void TextField::setBorder(bool on) {
    border_ = on;
    markChanged();
}
void TextField::setBorderColor(unsigned rgb) {
    borderColor_ = rgb & 0xFFFFFF;
    markChanged();
}
void TextField::setBackground(bool on) {
    background_ = on;
    markChanged();
}
void TextField::setBackgroundColor(unsigned rgb) {
    backgroundColor_ = rgb & 0xFFFFFF;
    markChanged();
}

// --- layout and scrolling -------------------------------------------------------------------------

double TextField::wrapWidth() const {
    // 0 tells the layout not to wrap, so a wrapping field asks for at least 1. A box 3 wide gives
    // 3 - 4 = -1, hence 1; without the floor a tiny box would turn wrapping off.
    return wordWrap_ ? std::max(1.0, boxW_ - 2 * kGutter) : 0.0;
}

void TextField::invalidateLayout() {
    layoutDirty_ = true;
    compositionStale();
    markChanged();
}

// For changes to the text, format or selection beneath the composition: -1 makes preeditLayout
// start over from a copy of the field's layout. When the composition alone changes, setting
// preeditDirty_ is enough.
void TextField::compositionStale() const {
    preeditDirty_ = true;
    preeditShown_ = -1;
}

const text::TextLayout& TextField::layout() const {
    if (layoutDirty_) {
        layout_->update(text_, format_, wrapWidth());
        // Cleared before clampScroll, which comes back here through maxScrollV and would otherwise
        // recurse without end.
        layoutDirty_ = false;
        scrollV_ = clampScroll(scrollV_);
    }
    return *layout_;
}

const text::TextLayout& TextField::preeditLayout() const {
    if (preeditDirty_) {
        if (!preeditLayout_) preeditLayout_ = std::make_unique<text::TextLayout>();
        // The text with the composition in place of the selection, laid out from the field's own layout:
        // again only where the composition stands, as it changes.
        const int begin = selectionBeginIndex(), chars = text::charCount(preedit_);
        // preeditShown_ is the length of the composition now in the copy, or -1 when a new copy is
        // needed. With characters 1 to 3 selected, a first composition "x" replaces 1 to 3; when
        // it grows to "xy", what it replaces is the "x" at 1 to 2.
        if (preeditShown_ < 0) {
            preeditLayout_->copyFrom(layout());
            preeditLayout_->replace(begin, selectionEndIndex(), preedit_, begin, begin + chars);
        } else {
            preeditLayout_->replace(begin, begin + preeditShown_, preedit_, begin, begin + chars);
        }
        preeditShown_ = chars;
        preeditDirty_ = false;
    }
    return *preeditLayout_;
}

int TextField::numLines() const {
    return layout().lineCount();
}

int TextField::maxScrollV() const {
    const auto& lay = layout();
    double view = boxH_ - 2 * kGutter + kFitSlack;
    int n = lay.lineCount();
    double bottom = lay.line(n - 1).bottom;
    int s = n;
    while (s > 1 && bottom - lay.line(s - 2).top <= view) --s;
    return s;
}

int TextField::clampScroll(int line) const {
    return std::clamp(line, 1, maxScrollV());
}

int TextField::scrollV() const {
    // Called for its effect: redoing a dirty layout also clamps scrollV_, which may point past the
    // end of a shortened text.
    layout();
    return scrollV_;
}

void TextField::setScrollV(int line) {
    layout();
    int v = clampScroll(line);
    if (v == scrollV_) return;
    scrollV_ = v;
    markChanged();
}

int TextField::bottomScrollV() const {
    const auto& lay = layout();
    // Measured from the top of the first shown line. The count below starts at that line, so it is
    // reported even when it is taller than the box.
    double limit = lay.line(scrollV_ - 1).top + boxH_ - 2 * kGutter + kFitSlack;
    int k = scrollV_;
    while (k < lay.lineCount() && lay.line(k).bottom <= limit) ++k;
    return k;
}

double TextField::textWidth() const {
    return layout().width();
}

double TextField::textHeight() const {
    return layout().height();
}

// The layout's left edge in the box. With text 40 wide in a box 100 wide the room is 100 - 4 - 40
// = 56: right alignment starts the text at 2 + 56 = 58, centering at 2 + 28 = 30. Text wider than
// the box gets no shift and moves by scrollH_ alone.
double TextField::originX() const {
    double shift = 0;
    if (!wordWrap_) {
        // Without a wrap width Pango aligns lines to the widest one; place that inside the box.
        double room = boxW_ - 2 * kGutter - layout().width();
        if (room > 0) {
            if (format_.align == TextAlign::center) shift = room / 2;
            if (format_.align == TextAlign::right) shift = room;
        }
    }
    return kGutter + shift - scrollH_;
}

double TextField::originY() const {
    // Lifts the layout so that the first shown line begins right below the gutter.
    return kGutter - layout().line(scrollV_ - 1).top;
}

// --- selection ------------------------------------------------------------------------------------

void TextField::setSelection(int begin, int end) {
    // begin may lie after end: the anchor stays put while the caret is the end that moves, and
    // selectionBeginIndex and selectionEndIndex are what the editing code uses for the ordered
    // pair. The view does not scroll to the new caret.
    anchor_ = std::clamp(begin, 0, length_);
    caret_ = std::clamp(end, 0, length_);
    preferredX_ = -1;
    compositionStale();
    markChanged();
}

int TextField::charIndexAtPoint(double localX, double localY) const {
    const auto& lay = layout();
    return lay.indexAt(localX - originX(), localY - originY());
}

bool TextField::focused() const {
    Stage* s = stage();
    return s && s->focus() == this;
}

// --- display object hooks -------------------------------------------------------------------------

bool TextField::contentBounds(Rect& out) const {
    out = {0, 0, boxW_, boxH_};
    return true;
}

bool TextField::hitContent(Point p) const {
    return p.x >= 0 && p.y >= 0 && p.x <= boxW_ && p.y <= boxH_;
}

bool TextField::acceptsFocus() const {
    return isInput() || selectable_;
}

void TextField::drawContent(_cairo* cr) const {
    if (boxW_ <= 0 || boxH_ <= 0) return;
    cairo_save(cr);
    cairo_new_path(cr);  // the path is not part of the saved state; start from none, leave none
    cairo_rectangle(cr, 0, 0, boxW_, boxH_);
    if (background_) {
        setSource(cr, backgroundColor_);
        // Preserves the path, because the clip below uses the same rectangle.
        cairo_fill_preserve(cr);
    }
    cairo_clip(cr);
    // Lines scrolled above the first shown line stay hidden, also in the gutter.
    if (scrollV_ > 1) {
        // A new clip intersects the one in force, so this cuts off the top gutter and keeps the
        // box's other sides.
        cairo_rectangle(cr, 0, kGutter, boxW_, boxH_ - kGutter);
        cairo_clip(cr);
    }

    bool hasFocus = focused();
    bool composing = hasFocus && !preedit_.empty();
    const text::TextLayout& shown = composing ? preeditLayout() : layout();
    double ox = originX(), oy = originY();

    if (hasFocus && !composing && anchor_ != caret_) {
        // Only the lines in the box: a long text's selection may hold a great many.
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
        setSource(cr, kSelectionColor);
        for (const Rect& r : shown.rangeRects(selectionBeginIndex(), selectionEndIndex(), y0 - oy, y1 - oy))
            cairo_rectangle(cr, ox + r.x, oy + r.y, r.width, r.height);
        cairo_fill(cr);
    }

    setSource(cr, format_.color);
    // The layout's draw takes the current point as its origin.
    cairo_move_to(cr, ox, oy);
    shown.draw(cr);

    if (hasFocus && isInput()) {
        // The composition stands where the selection begins, and its cursor counts from there.
        int at = composing ? selectionBeginIndex() + preeditCursor_ : caret_;
        Rect c = shown.caretRect(at);
        cairo_rectangle(cr, std::floor(ox + c.x), oy + c.y, 1, c.height);
        cairo_fill(cr);
    }
    // Ends the clip before the border is drawn over the text.
    cairo_restore(cr);

    if (border_) {
        cairo_save(cr);
        setSource(cr, borderColor_);
        cairo_set_line_width(cr, 1);
        // A stroke reaches half its width to either side of the path, so the inset of 0.5 keeps
        // the border within the box: the left edge covers 0 to 1.
        cairo_rectangle(cr, 0.5, 0.5, std::max(0.0, boxW_ - 1), std::max(0.0, boxH_ - 1));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
}

// --- focus and input ------------------------------------------------------------------------------

void TextField::onFocusChanged(bool nowFocused) {
    if (!nowFocused) {
        // An unfinished composition is dropped, not inserted: it was never part of text_.
        preedit_.clear();
        compositionStale();
        endPointerDrag();
    }
    markChanged();
}

void TextField::onComposition(const std::string& utf8, int cursor) {
    if (!isInput()) return;
    preedit_ = text::filterUserText(utf8, multiline_);
    // The cursor is clamped to the filtered text, which may be shorter than what the input method
    // sent.
    preeditCursor_ = std::clamp(cursor, 0, text::charCount(preedit_));
    preeditDirty_ = true;  // the composition's layout follows it from where it stands
    markChanged();
}

void TextField::onTextInput(const std::string& utf8) {
    // The finished text takes the composition's place, so the composition goes first; the
    // selection it was covering is still there for insertFromUser to replace.
    if (!preedit_.empty()) {
        preedit_.clear();
        compositionStale();
        markChanged();
    }
    if (isInput()) insertFromUser(utf8);
}

void TextField::onKeyDown(const KeyboardEvent& e) {
    // Keys that arrive while a composition is under way belong to the input method.
    if (!preedit_.empty()) return;
    bool input = isInput();
    if (!input && !selectable_) return;
    const auto& lay = layout();
    bool shift = e.shiftKey;
    // With Ctrl held, keys not listed here do nothing, rather than falling through to their plain
    // meaning below.
    if (e.ctrlKey) {
        switch (e.keyCode) {
            case key::a:
                setSelection(0, length_);
                break;
            case key::c:
                copySelection();
                break;
            case key::x:
                // Without a selection, or in a field that is not for input, cutting leaves both
                // text and clipboard alone.
                if (input && anchor_ != caret_) {
                    copySelection();
                    deleteRange(selectionBeginIndex(), selectionEndIndex());
                }
                break;
            case key::v:
                if (input) insertFromUser(Clipboard::text());
                break;
            case key::home:
                moveCaret(0, shift);
                break;
            case key::end:
                moveCaret(length_, shift);
                break;
            default:
                break;
        }
        return;
    }
    bool hasSelection = anchor_ != caret_;
    switch (e.keyCode) {
        case key::left:
            // A selection without Shift collapses to its near edge instead of moving one step
            // further. Otherwise the layout picks the next cursor stop, which may be several
            // characters away.
            moveCaret(hasSelection && !shift ? selectionBeginIndex() : lay.previousCursor(caret_), shift);
            break;
        case key::right:
            moveCaret(hasSelection && !shift ? selectionEndIndex() : lay.nextCursor(caret_), shift);
            break;
        case key::up:
            moveLine(-1, shift);
            break;
        case key::down:
            moveLine(1, shift);
            break;
        case key::home:
            moveCaret(lay.line(lay.lineOf(caret_)).start, shift);
            break;
        case key::end:
            moveCaret(lay.line(lay.lineOf(caret_)).end, shift);
            break;
        case key::backspace:
            if (!input) break;
            if (hasSelection)
                deleteRange(selectionBeginIndex(), selectionEndIndex());
            else
                deleteRange(lay.previousCursor(caret_), caret_);
            break;
        case key::del:
            if (!input) break;
            if (hasSelection)
                deleteRange(selectionBeginIndex(), selectionEndIndex());
            else
                deleteRange(caret_, lay.nextCursor(caret_));
            break;
        case key::enter:
            if (input && multiline_) insertFromUser("\n");
            break;
        default:
            break;
    }
}

// --- editing --------------------------------------------------------------------------------------

void TextField::moveCaret(int to, bool extend) {
    caret_ = std::clamp(to, 0, length_);
    if (!extend) anchor_ = caret_;
    preferredX_ = -1;
    compositionStale();
    revealCaret();
    markChanged();
}

void TextField::moveLine(int delta, bool extend) {
    const auto& lay = layout();
    int target = lay.lineOf(caret_) + delta;
    double x = preferredX_ >= 0 ? preferredX_ : lay.caretRect(caret_).x;
    int to;
    if (target < 0) {
        to = 0;
    } else if (target >= lay.lineCount()) {
        to = length_;
    } else {
        const auto line = lay.line(target);
        // Aimed at the middle of the line's height, where rounding can't pick a neighbouring line.
        to = lay.indexAt(x, (line.top + line.bottom) / 2);
    }
    moveCaret(to, extend);
    // Put back after moveCaret, which forgets it as it does for other moves.
    preferredX_ = x;
}

// A dirty layout still describes the text before the last change, so its offsets can't be used on
// text_.
std::size_t TextField::byteOf(int index) const {
    // The layout finds it from the nearest line; counting from the start goes over all of a long note.
    return layoutDirty_ ? text::byteOffset(text_, index) : static_cast<std::size_t>(layout_->byteOf(index));
}

// The one place where the user's edits reach text_. The new text must already be valid UTF-8. It
// leaves an empty selection after the inserted text; scrolling to it and telling listeners is left
// to userEdited.
void TextField::replaceSelection(const std::string& utf8) {
    int begin = selectionBeginIndex(), end = selectionEndIndex();
    // Both offsets are taken before text_ changes, as the layout still matches the old text. In
    // "héllo", characters 1 to 2 are bytes 1 to 3.
    std::size_t b = byteOf(begin), e = byteOf(end);
    text_.replace(b, e - b, utf8);
    int added = text::charCount(utf8);
    length_ += added - (end - begin);
    anchor_ = caret_ = begin + added;
    preferredX_ = -1;
    // Only the paragraphs the edit reaches are laid out again.
    if (!layoutDirty_) {
        // Given the old character range, and done before clampScroll so the limit comes from the
        // new lines. A dirty layout needs neither step: it is rebuilt from text_ later.
        layout_->replace(begin, end, utf8);
        scrollV_ = clampScroll(scrollV_);
    }
    compositionStale();
    markChanged();
}

void TextField::deleteRange(int from, int to) {
    from = std::clamp(from, 0, length_);
    to = std::clamp(to, 0, length_);
    if (from >= to) return;
    // The range becomes the selection, so deleting is the replacement of a selection with nothing.
    // An empty range returned above, which is why Backspace at the start of the text sends no
    // change event.
    anchor_ = from;
    caret_ = to;
    replaceSelection({});
    userEdited();
}

void TextField::insertFromUser(const std::string& utf8) {
    std::string add = text::filterUserText(utf8, multiline_);
    if (maxChars_ > 0) {
        // The selected characters are about to go, so they count as room: with a limit of 10, a
        // length of 8 and 3 selected, 10 - (8 - 3) = 5 may be added.
        int room = maxChars_ - (length_ - (selectionEndIndex() - selectionBeginIndex()));
        add = room > 0 ? text::firstChars(add, room) : std::string();
    }
    // A quick test that leaves the selection out of account; the exact room is worked out when it
    // fails.
    if (maxBytes_ != kNoByteLimit && text_.size() + add.size() > maxBytes_) {
        std::size_t selected =
            text::byteOffset(text_, selectionEndIndex()) - text::byteOffset(text_, selectionBeginIndex());
        std::size_t kept = text_.size() - selected;
        // The bytes that fit beside the kept text, then moved back while the cut falls inside a
        // character. If one byte is left for "é" (C3 A9), the byte after the cut is a continuation
        // byte, so fit drops to 0 and no half character gets in.
        std::size_t fit = std::min(add.size(), maxBytes_ > kept ? maxBytes_ - kept : 0);
        while (fit > 0 && fit < add.size() && (static_cast<unsigned char>(add[fit]) & 0xC0) == 0x80) --fit;
        add.resize(fit);
    }
    // When filtering or the limits leave nothing, the selection is kept and no change is reported.
    if (add.empty()) return;
    replaceSelection(add);
    userEdited();
}

void TextField::copySelection() const {
    // An empty selection leaves the clipboard's content as it was.
    if (anchor_ == caret_) return;
    std::size_t b = byteOf(selectionBeginIndex());
    std::size_t e = byteOf(selectionEndIndex());
    Clipboard::setText(text_.substr(b, e - b));
}

void TextField::userEdited() {
    // Listeners read numLines and maxScrollV: the layout is redone on first use, so they see the edit.
    revealCaret();
    Event change(ev::change, true);
    dispatchEvent(change);
}

void TextField::revealCaret() {
    // In a field that is not for input the caret isn't drawn, so selecting there does not scroll
    // it.
    if (!isInput()) return;
    const auto& lay = layout();
    int line = lay.lineOf(caret_) + 1;
    if (line < scrollV_) scrollV_ = line;
    double viewH = boxH_ - 2 * kGutter + kFitSlack;
    double caretBottom = lay.line(line - 1).bottom;
    int maxV = maxScrollV();
    // The first line from which the caret's line is in view: found by halves, a long note has many lines.
    if (scrollV_ < maxV && caretBottom - lay.line(scrollV_ - 1).top > viewH) {
        int lo = scrollV_ + 1, hi = maxV;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (caretBottom - lay.line(mid - 1).top > viewH)
                lo = mid + 1;
            else
                hi = mid;
        }
        scrollV_ = lo;
    }

    if (wordWrap_) {
        scrollH_ = 0;
        return;
    }
    double viewW = boxW_ - 2 * kGutter;
    double x = lay.caretRect(caret_).x;
    // Keeps one unit for the caret's own width: in a view 96 wide a caret at x = 120 gives a
    // scroll of 25, so it is drawn from 95 to 96.
    if (x - scrollH_ > viewW - 1) scrollH_ = x - viewW + 1;
    if (x < scrollH_) scrollH_ = x;
    // Pulls the text back when an edit has made it narrower, leaving no more than the caret's unit
    // past its end.
    scrollH_ = std::clamp(scrollH_, 0.0, std::max(0.0, lay.width() + 1 - viewW));
}

// --- pointer --------------------------------------------------------------------------------------

void TextField::onPress(const MouseEvent& e) {
    if (!selectable_) return;
    Point local = globalToLocal({e.stageX, e.stageY});
    // Taken before revealCaret, which may scroll and so put another character under the pointer.
    int at = charIndexAtPoint(local.x, local.y);
    anchor_ = caret_ = at;
    preferredX_ = -1;
    compositionStale();
    revealCaret();
    markChanged();

    Stage* s = stage();
    if (!s) return;
    dragging_ = true;
    dragAnchor_ = at;
    std::weak_ptr<const void> self = weak_from_this();
    // A press may come while an earlier drag still has its listeners, so those go before new ones
    // are added.
    dragMove_.remove();
    dragUp_.remove();
    // Listens on the stage, so the selection keeps following a pointer that has left the box.
    dragMove_ = s->addEventListener(ev::mouseMove, self, [this](Event& ev) {
        if (auto* me = dynamic_cast<MouseEvent*>(&ev)) onPointerDrag(me->stageX, me->stageY);
    });
    dragUp_ = s->addEventListener(ev::mouseUp, self, [this](Event&) { endPointerDrag(); });
}

void TextField::onPointerDrag(double stageX, double stageY) {
    if (!dragging_) return;
    Point local = globalToLocal({stageX, stageY});
    int at = charIndexAtPoint(local.x, local.y);
    // The anchor is compared too: if a listener has changed the selection since the press, the
    // next move restores the drag's own anchor even though the caret has not moved.
    if (at == caret_ && anchor_ == dragAnchor_) return;
    anchor_ = dragAnchor_;
    caret_ = at;
    revealCaret();
    markChanged();
}

// Reached on mouse up and on loss of focus, so a drag does not go on selecting in a field that has
// lost the focus.
void TextField::endPointerDrag() {
    dragging_ = false;
    dragMove_.remove();
    dragUp_.remove();
}

}  // namespace rt
