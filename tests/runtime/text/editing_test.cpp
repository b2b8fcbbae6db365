/*
 * Sends clicks, key presses and text input through the player to one field on the stage, then
 * checks the text, caret, selection, scroll position and change count the field reports. Tests put
 * text and selection in place with the field's own setters, which fire no change event, and call
 * focus() before sending input, since input goes to the field that holds the stage's focus.
 * Indices count characters and not UTF-8 bytes, so 你 is one step although it takes three bytes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TextFixture.h"
#include "rt/Clipboard.h"
#include "rt/Event.h"
#include "rt/Stage.h"

using namespace rt;
using texttest::FieldTest;

namespace {

class Editing : public FieldTest {
  protected:
    Editing() {
        field->setMultiline(true);
        field->addEventListener(ev::change, [this](Event&) { ++changes; });
        // The clipboard is static and outlives a test, while the fixture is built anew for each
        // one. Without this reset, text or a backend left by an earlier test would reach the next
        // paste.
        Clipboard::setBackend(nullptr, nullptr);
        Clipboard::setText("");
    }
    int changes = 0;
};

}  // namespace

// The click leaves the caret at 0 in "ac", the right key moves it to 1, and "b" goes in there,
// which puts the caret at 2. The one change counted is the typing; setText and the caret move add
// none.
TEST_F(Editing, PressFocusesTheFieldAndTypingInsertsAtTheCaret) {
    field->setText("ac");
    focus();
    EXPECT_EQ(h.stage().focus(), field.get());
    EXPECT_EQ(field->caretIndex(), 0);
    key(key::right);
    type("b");
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(field->caretIndex(), 2);
    EXPECT_EQ(changes, 1);
}

// The second argument is the end the caret sits on: (5, 2) selects 2 to 5 with the caret at 2.
// Out-of-range ends are pulled to the text, so (-3, 99) becomes 0 to 11, the length of "hello
// world".
TEST_F(Editing, SetSelectionOrdersAndClampsAndTypingReplacesIt) {
    field->setText("hello world");
    field->setSelection(5, 2);
    EXPECT_EQ(field->selectionBeginIndex(), 2);
    EXPECT_EQ(field->selectionEndIndex(), 5);
    EXPECT_EQ(field->caretIndex(), 2);
    field->setSelection(-3, 99);
    EXPECT_EQ(field->selectionBeginIndex(), 0);
    EXPECT_EQ(field->selectionEndIndex(), 11);

    focus();
    field->setSelection(0, 5);  // what the rename editor does after taking the focus
    // Five selected characters give way to two, so the selection collapses and the caret lands
    // after them, at 2.
    type("你好");
    EXPECT_EQ(field->text(), "你好 world");
    EXPECT_EQ(field->caretIndex(), 2);
    EXPECT_EQ(field->selectionBeginIndex(), field->selectionEndIndex());
}

TEST_F(Editing, Keys) {
    struct Step {
        int key;
        bool ctrl = false, shift = false;
    };
    // A case starts from its own text and selection, and equal begin and end values stand for a
    // bare caret. In "aaa\nbbb" the break is character 3 and the second line starts at 4, which is
    // why End on the first line stops at 3 and Home on the second goes to 4. For "up keeps the
    // column", 6 is column 2 of the second line, so the caret goes to 2.
    struct Case {
        const char* what;
        const char* text;
        int selBegin, selEnd;
        std::vector<Step> keys;
        const char* expectText;
        int expectBegin, expectEnd;
    };
    const Case cases[] = {
        {"left and right", "abc", 1, 1, {{key::right}, {key::right}, {key::left}}, "abc", 2, 2},
        {"left stops at the start", "abc", 0, 0, {{key::left}}, "abc", 0, 0},
        {"left collapses a selection to its start", "abcd", 1, 3, {{key::left}}, "abcd", 1, 1},
        {"shift extends", "abcd", 1, 1, {{key::right, false, true}, {key::right, false, true}}, "abcd", 1, 3},
        {"home and end of the line", "aaa\nbbb", 5, 5, {{key::home}}, "aaa\nbbb", 4, 4},
        {"end stops before the break", "aaa\nbbb", 1, 1, {{key::end}}, "aaa\nbbb", 3, 3},
        {"ctrl+end goes to the end", "aaa\nbbb", 1, 1, {{key::end, true}}, "aaa\nbbb", 7, 7},
        {"up keeps the column", "aaa\naaa", 6, 6, {{key::up}}, "aaa\naaa", 2, 2},
        {"down keeps the column", "aaa\naaa", 1, 1, {{key::down}}, "aaa\naaa", 5, 5},
        {"up on the first line goes to the start", "aaa\naaa", 2, 2, {{key::up}}, "aaa\naaa", 0, 0},
        {"down on the last line goes to the end", "aaa\naaa", 5, 5, {{key::down}}, "aaa\naaa", 7, 7},
        {"backspace", "a中b", 2, 2, {{key::backspace}}, "ab", 1, 1},
        {"backspace at the start", "ab", 0, 0, {{key::backspace}}, "ab", 0, 0},
        {"delete", "a中b", 1, 1, {{key::del}}, "ab", 1, 1},
        {"delete at the end", "ab", 2, 2, {{key::del}}, "ab", 2, 2},
        {"backspace removes the selection", "abcd", 1, 3, {{key::backspace}}, "ad", 1, 1},
        {"delete removes the selection", "abcd", 3, 1, {{key::del}}, "ad", 1, 1},
        {"enter breaks the line", "ab", 1, 1, {{key::enter}}, "a\nb", 2, 2},
        {"ctrl+A selects everything", "abc", 1, 1, {{key::a, true}}, "abc", 0, 3},
        {"backspace joins lines", "a\nb", 2, 2, {{key::backspace}}, "ab", 1, 1},
    };
    focus();
    for (const auto& c : cases) {
        // The text must be set before the selection, because selection ends are clamped to the
        // text the field holds at that moment. The focus taken before the loop has to survive
        // setText for the keys to arrive.
        field->setText(c.text);
        field->setSelection(c.selBegin, c.selEnd);
        for (const auto& s : c.keys) key(s.key, s.ctrl, s.shift);
        EXPECT_EQ(field->text(), c.expectText) << c.what;
        EXPECT_EQ(field->selectionBeginIndex(), c.expectBegin) << c.what;
        EXPECT_EQ(field->selectionEndIndex(), c.expectEnd) << c.what;
    }
}

// Enter leaves the text alone and fires no change. In a paste, CR LF counts as one break and
// becomes one space, a lone CR becomes a space too, and the break at the very end is dropped
// rather than left as a trailing space.
TEST_F(Editing, SingleLineFieldsTakeNoLineBreaks) {
    field->setMultiline(false);
    focus();
    field->setText("ab");
    key(key::enter);
    EXPECT_EQ(field->text(), "ab");
    Clipboard::setText("one\r\ntwo\rthree\n");
    key(key::v, true);
    EXPECT_EQ(field->text(), "abone two three");
    EXPECT_EQ(changes, 1);
}

// CR LF, CR and LF are all stored as one LF. The changes add up to 3: the first paste, the cut and
// the last paste, as copying is no edit. The last paste gives "one" again because the cut put the
// same word on the clipboard.
TEST_F(Editing, PasteNormalisesLineBreaksAndCopyCutUseTheClipboard) {
    focus();
    Clipboard::setText("one\r\ntwo\rthree\n");
    key(key::v, true);
    EXPECT_EQ(field->text(), "one\ntwo\nthree\n");

    field->setSelection(0, 3);
    key(key::c, true);
    EXPECT_EQ(Clipboard::text(), "one");
    key(key::x, true);
    EXPECT_EQ(field->text(), "\ntwo\nthree\n");
    key(key::end, true);
    key(key::v, true);
    EXPECT_EQ(field->text(), "\ntwo\nthree\none");
    EXPECT_EQ(changes, 3);
}

TEST_F(Editing, ClipboardBackendIsUsedWhenSet) {
    std::string system = "從系統來";
    // The first function supplies the text for a paste and the second receives what a copy writes.
    // Both hold a reference to the local string.
    Clipboard::setBackend([&] { return system; }, [&](const std::string& s) { system = s; });
    focus();
    key(key::v, true);
    EXPECT_EQ(field->text(), "從系統來");
    key(key::a, true);
    key(key::c, true);
    // Clear the backend before the test returns; the static clipboard would otherwise keep
    // functions that refer to a destroyed string.
    Clipboard::setBackend(nullptr, nullptr);
    EXPECT_EQ(system, "從系統來");
}

TEST_F(Editing, ControlCharactersAreRefused) {
    focus();
    // The length of 9 is the whole string's, counted in bytes. The literal is split because a hex
    // escape swallows every hex digit after it: "\x01b" would be read as the single character
    // 0x1b. Tab and 0x7f are kept, while 0x01, 0x07 and 0x1b are dropped.
    type(
        std::string("a\x01"
                    "b\x07"
                    "c\td\x1b\x7f",
                    9));
    EXPECT_EQ(field->text(), "abc\td\x7f");
    type("\x02\x03");
    EXPECT_EQ(field->text(), "abc\td\x7f");
    EXPECT_EQ(changes, 1);  // nothing was left to insert the second time
    // Pasting filters as typing does: the vertical tab, the form feed and the non-character U+FFFF
    // vanish, and CR LF arrives as one LF. The same U+FFFF given to setText is kept.
    Clipboard::setText("x\x0by\x0cz\r\n\xEF\xBF\xBF");
    key(key::v, true);
    EXPECT_EQ(field->text(), "abc\td\x7fxyz\n");
}

// Input is cut to the room left, counted in characters. With the field full, "x" inserts nothing
// and fires no change. Replacing the two selected characters of "abcde" frees two places, so only
// 一二 of the four go in.
TEST_F(Editing, MaxCharsLimitsUserInputOnly) {
    field->setMaxChars(5);
    focus();
    type("abcdefg");
    EXPECT_EQ(field->text(), "abcde");
    type("x");
    EXPECT_EQ(changes, 1);
    field->setSelection(1, 3);
    type("一二三四");
    EXPECT_EQ(field->text(), "a一二de");
    field->setText("longer than five");
    EXPECT_EQ(field->text(), "longer than five");
}

TEST_F(Editing, DynamicFieldsCanBeCopiedButNotEdited) {
    field->setType("dynamic");
    field->setText("標題");
    focus();
    EXPECT_EQ(h.stage().focus(), field.get());
    type("x");
    key(key::backspace);
    key(key::a, true);
    key(key::c, true);
    EXPECT_EQ(field->text(), "標題");
    EXPECT_EQ(Clipboard::text(), "標題");
    EXPECT_EQ(changes, 0);

    // Once the field is not selectable, a click on it takes away the focus it held from before.
    field->setSelectable(false);
    focus();
    EXPECT_EQ(h.stage().focus(), nullptr);
}

TEST_F(Editing, ChineseTextInputArrivesWholeAndCompositionChangesNothingUntilCommitted) {
    field->setText("前");
    focus();
    key(key::end);
    // Composition text is held by the player apart from the field's text, and a later call
    // replaces the earlier one.
    h.player().textEditing("ㄓㄨㄥ", 3);
    h.player().textEditing("中", 1);
    EXPECT_EQ(field->text(), "前");
    EXPECT_EQ(changes, 0);
    // If this key reached the field it would delete 前; the text after the commit shows that it did
    // not.
    key(key::backspace);  // the input method's own key while composing
    type("中文");
    EXPECT_EQ(field->text(), "前中文");
    EXPECT_EQ(field->caretIndex(), 3);
    EXPECT_EQ(field->length(), 3);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(h.player().composition(), "");
}

TEST_F(Editing, ChangeFiresOnUserEditsOnlyAndAfterTheLayout) {
    field->setWordWrap(true);
    field->setSize(100, 100);
    auto parent = testsupport::box("parent", 0, 0, 10, 10);
    h.stage().addChild(parent);
    // Adding the field here takes it off the stage's own list. The parent stands at (0, 0), so the
    // field keeps its stage position and focus() still hits it.
    parent->addChild(field);
    std::vector<int> linesSeen;
    // Listening on the parent shows that the event bubbles. Reading numLines() inside the listener
    // shows that the layout is already up to date when the event fires: 2 lines after Enter, then
    // "code" plus at least three lines for twenty characters.
    parent->addEventListener(ev::change, [&](Event& e) {
        EXPECT_EQ(e.targetObject(), field.get());
        linesSeen.push_back(field->numLines());
    });
    field->setText("code");
    focus();
    key(key::end, true);
    key(key::enter);
    type("一二三四五六七八九十一二三四五六七八九十");  // wraps at the box width
    EXPECT_EQ(linesSeen.size(), 2u);
    EXPECT_EQ(linesSeen[0], 2);
    EXPECT_GE(linesSeen[1], 4);
    EXPECT_EQ(linesSeen[1], field->numLines());
    EXPECT_EQ(changes, 2);
}

// A listener that takes over the edited name on focusOut therefore runs before the pressed
// object's own listeners, and it sees the complete text. The box takes no focus itself, so the
// stage ends with none.
TEST_F(Editing, FocusOutComesBeforeThePressOnAnotherObject) {
    auto other = testsupport::box("close_wb", 600, 100, 50, 50);
    h.stage().addChild(other);
    std::vector<std::string> log;
    field->addEventListener(ev::focusOut, [&](Event&) { log.push_back("focusOut:" + field->text()); });
    other->addEventListener(ev::mouseDown, [&](Event&) { log.push_back("press"); });
    other->addEventListener(ev::click, [&](Event&) { log.push_back("click"); });
    focus();
    type("新名字");
    h.click(610, 110);
    EXPECT_EQ(log, (std::vector<std::string>{"focusOut:新名字", "press", "click"}));
    EXPECT_EQ(h.stage().focus(), nullptr);
}

TEST_F(Editing, PressPlacesTheCaretAtThePressedCharacterAndDragSelects) {
    field->setText("abcdefghij\nklm");
    // The probe has the same default format, so its widths for four and five letters give the left
    // and right edges of "e" in the field. The added 2 is the gutter between box and text. A press
    // at a quarter of the letter puts the caret before it, at three quarters after it.
    auto probe = make<TextField>();
    probe->setText("abcd");
    double w4 = probe->textWidth();
    probe->setText("abcde");
    double w5 = probe->textWidth();
    double y = kY + 2 + field->textHeight() / 4;  // first line
    h.click(kX + 2 + w4 + 0.25 * (w5 - w4), y);
    EXPECT_EQ(field->caretIndex(), 4);
    h.click(kX + 2 + w4 + 0.75 * (w5 - w4), y);
    EXPECT_EQ(field->caretIndex(), 5);
    h.click(kX + 250, y);  // past the end of the first line: before its break
    EXPECT_EQ(field->caretIndex(), 10);
    h.click(kX + 250, kY + 2 + field->textHeight() * 3 / 4);
    EXPECT_EQ(field->caretIndex(), 14);

    // The press fixes one end of the selection at 4. The other follows the pointer, even outside
    // the box, to the end of the text at 14.
    h.press(kX + 2 + w4 + 0.25 * (w5 - w4), y);
    h.move(kX + 150, kY + 2 + field->textHeight() * 3 / 4);
    h.move(kX + 500, kY + 300);  // outside the field: the drag goes on
    h.release(kX + 500, kY + 300);
    EXPECT_EQ(field->selectionBeginIndex(), 4);
    EXPECT_EQ(field->selectionEndIndex(), 14);
    h.move(kX + 3, kY + 5);  // released: moving no longer selects
    EXPECT_EQ(field->selectionEndIndex(), 14);
}

TEST_F(Editing, TypingScrollsToKeepTheCaretVisible) {
    // Measure 18 lines to get a box that shows exactly that many, whatever the font's line height;
    // the 4 is the gutters.
    field->setText(texttest::numberedLines(18));
    field->setSize(300, field->textHeight() + 4);
    field->setText("");
    focus();
    for (int i = 1; i <= 30; ++i) {
        type(std::to_string(i));
        // No Enter after the last number, as a trailing break would open a 31st line.
        if (i < 30) key(key::enter);
    }
    EXPECT_EQ(field->numLines(), 30);
    EXPECT_EQ(field->scrollV(), field->maxScrollV());
    EXPECT_EQ(field->bottomScrollV(), 30);
    key(key::home, true);
    EXPECT_EQ(field->scrollV(), 1);
    field->setScrollV(10);  // the scroll bar moves the view; the caret stays where it was
    EXPECT_EQ(field->scrollV(), 10);
    EXPECT_EQ(field->caretIndex(), 0);
}

TEST_F(Editing, SingleLineFieldScrollsSidewaysWithTheCaret) {
    field->setMultiline(false);
    field->setSize(60, 30);
    field->setText("一二三四五六七八九十一二三四五六七八九十");
    // The point is in the field's own coordinates, near the right edge of its 60 px box. A low
    // index there means the start of the text is in view.
    EXPECT_LT(field->charIndexAtPoint(57, 10), 6);
    focus();
    key(key::end);
    type("尾");
    EXPECT_GE(field->charIndexAtPoint(57, 10), 19);  // the end is in view
    key(key::home);
    EXPECT_LT(field->charIndexAtPoint(57, 10), 6);
}

// Typing, pasting and deleting lay out again only what they reach: the field counts, scrolls and shows the
// lines a field given the same text afresh does, at every step.
TEST_F(Editing, EditsCountAndScrollAsTheWholeTextLaidOutAfresh) {
    std::string note;
    for (int i = 1; i <= 400; ++i)
        note += "第" + std::to_string(i) + "課：分數的加減 3/4 + 1/8 = 7/8，下週複習。\n";
    // One last paragraph of 3000 digits with no space in it, so it has to be broken inside the
    // run.
    note += std::string(3000, '7');
    field->setWordWrap(true);
    field->setSize(300, 200);
    field->setText(note);
    focus();  // the caret at 0
    auto fresh = make<TextField>();
    fresh->setType("input");
    fresh->setMultiline(true);
    fresh->setWordWrap(true);
    fresh->setSize(300, 200);
    fresh->setX(kX);
    fresh->setY(kY);
    const auto expectAsFresh = [&](const char* step) {
        SCOPED_TRACE(step);
        fresh->setText(field->text());
        // A fatal failure here leaves only the lambda; the test goes on with the next step.
        ASSERT_EQ(field->numLines(), fresh->numLines());
        EXPECT_EQ(field->maxScrollV(), fresh->maxScrollV());
        EXPECT_EQ(field->textHeight(), fresh->textHeight());
        EXPECT_EQ(field->textWidth(), fresh->textWidth());
        fresh->setScrollV(field->scrollV());
        EXPECT_EQ(field->bottomScrollV(), fresh->bottomScrollV());
        // The same picture at the same scroll line, seen without the field's focus.
        const int v = field->scrollV();
        h.stage().setFocus(nullptr);
        field->setScrollV(v);
        const auto mine = h.snapshot();
        // The two fields take turns at the same place on the stage, so the snapshots can be
        // compared pixel by pixel. Afterwards the field and its focus must be restored, because
        // the next keys continue from its caret.
        h.stage().removeChild(field.get());
        h.stage().addChild(fresh);
        const auto theirs = h.snapshot();
        h.stage().removeChild(fresh.get());
        h.stage().addChild(field);
        EXPECT_TRUE(mine.pixels() == theirs.pixels());
        h.stage().setFocus(field.get());
    };
    for (int i = 0; i < 40; ++i) key(key::down);
    type("字");
    expectAsFresh("a character typed inside a paragraph");
    key(key::end);
    key(key::del);
    expectAsFresh("two paragraphs joined");
    key(key::enter);
    expectAsFresh("a paragraph split");
    // The count is in bytes: 32 whole paragraphs make 1943, and the other 57 end just before the
    // last full stop of the 33rd, so no character is cut in half.
    Clipboard::setText(note.substr(0, 2000));
    key(key::v, true);
    expectAsFresh("a paste of many lines");
    for (int i = 0; i < 30; ++i) key(key::up, false, true);
    key(key::backspace);
    expectAsFresh("a delete across paragraphs");
    key(key::end, true);
    // Three steps back from the end puts the caret among the digits of the last paragraph.
    for (int i = 0; i < 3; ++i) key(key::left);
    type("<<");
    expectAsFresh("characters typed into a run of digits");
}
