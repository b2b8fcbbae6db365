// The whiteboard, driven as a teacher drives it: the pointer, the keyboard, the input method and the clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "WhiteboardBook.h"
#include "rt/Files.h"
#include "rt/Keyboard.h"
#include "rt/detail/FileWriteHook.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using namespace wb;
using namespace std::string_literals;

// With no record file the board makes one tab by itself. The trace "false" tells that no record
// was found; the next test sees "true" at its second opening.
TEST(Whiteboard, OpensWithOneEmptyTabWhenThereIsNoRecord) {
    Book b;
    b.startShell();
    b.openBoard();
    ASSERT_TRUE(b.board());
    EXPECT_TRUE(b.h.traces().contains("xmlName:demo_5"));
    EXPECT_TRUE(b.h.traces().contains("false"));
    EXPECT_EQ(b.titles(), std::vector<std::string>{"1"});
    EXPECT_TRUE(b.tab(0)->isSelected());
    EXPECT_EQ(b.tab(0)->name_txt->y(), textbook::tapClass::kLabelYSelected);
    EXPECT_EQ(b.area().text(), "");
    EXPECT_FALSE(b.board()->sb_bar->visible());
    // The size is asserted before the first filter is taken, and std::get throws if that filter is
    // of another kind.
    const auto& shadows = b.tab(0)->filters();
    ASSERT_EQ(shadows.size(), 1u);
    auto shadow = std::get<rt::DropShadowFilter>(shadows[0]);
    EXPECT_EQ(shadow.distance, 1);
    EXPECT_EQ(shadow.blurX, 5);
    EXPECT_EQ(shadow.strength, 0.65);
}

// One session is written to the record and read back by a second opening of the same book, so both
// the saved bytes and the shown tabs are checked.
TEST(Whiteboard, KeepsTabsAndNotesAcrossClosingAndOpening) {
    Book b;
    auto& shell = b.startShell();
    b.openBoard();
    // Each added tab goes to the end and becomes the selected one, hence index 2 after two clicks.
    b.click(kAdd);
    b.click(kAdd);
    EXPECT_EQ(b.titles(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(b.selectedIndex(), 2);

    // Tab 3 gets a typed note of two lines.
    b.typeNote("Warm-up:\x07 scales");  // a control character never reaches the note
    b.h.player().keyDown(rt::key::enter);
    b.h.player().textInput("<tempo> & \"dynamics\"");

    // Tab 2: the first press on its title selects it, the second renames it with its whole title selected.
    b.click(tabTitle(1));
    EXPECT_EQ(b.selectedIndex(), 1);
    EXPECT_FALSE(b.tab(1)->renaming());
    b.click(tabTitle(1));
    ASSERT_TRUE(b.tab(1)->renaming());
    b.h.player().textInput("計畫");
    b.click(kArea);  // the editor loses the focus: the new title holds
    EXPECT_EQ(b.titles(), (std::vector<std::string>{"1", "計畫", "3"}));
    // A note in Chinese through the input method; the composition is not part of the note until committed.
    b.h.player().textEditing("ㄓㄨˋ", 3);
    EXPECT_EQ(b.tab(1)->textContent, "");
    // An empty composition ends the input method's editing; the text input that follows is the
    // commit.
    b.h.player().textEditing("", 0);
    b.h.player().textInput("注意節奏");
    EXPECT_EQ(b.tab(1)->textContent, "注意節奏");

    // Tab 1 is being renamed when close is clicked: the rename still counts.
    b.click(tabFace(0));
    // The face press only selects tab 1, so this press on the title starts the rename, and the
    // typed text replaces the old title.
    b.click(tabTitle(0));
    b.h.player().textInput("Day 1");
    b.closeBoard();
    // The trace joins titles and notes in turn with commas, so the empty note of the first tab
    // shows as two commas in a row.
    EXPECT_TRUE(b.h.traces().contains("$ARY:Day 1,,計畫,注意節奏,3,Warm-up: scales\n<tempo> & \"dynamics\""));
    EXPECT_EQ(shell.nowPage(), "HomePage");
    EXPECT_FALSE(b.board());
    std::string file = readFile(b.record());
    // In the file a line feed is %aa%, "<" is %bb% and ">" is %cc%, while "&" becomes an entity
    // and the quotation marks of a note stay as they are.
    EXPECT_NE(file.find("<sub1 name=\"3\">Warm-up: scales%aa%%bb%tempo%cc% &amp; \"dynamics\"\n</sub1>"),
              std::string::npos)
        << file;

    b.openBoard();
    ASSERT_TRUE(b.board());
    EXPECT_TRUE(b.h.traces().contains("true"));
    EXPECT_EQ(b.titles(), (std::vector<std::string>{"Day 1", "計畫", "3"}));
    EXPECT_EQ(b.notes(),
              (std::vector<std::string>{"", "注意節奏", "Warm-up: scales\n<tempo> & \"dynamics\""}));
    // An opening selects the last tab, whichever was selected at the close.
    EXPECT_EQ(b.selectedIndex(), 2);
    EXPECT_EQ(b.area().text(), "Warm-up: scales\n<tempo> & \"dynamics\"");
    // The class-wide references name this opening's parts, not the last one's.
    EXPECT_EQ(textbook::tapClass::nowTap(), b.tab(2));
    EXPECT_EQ(textbook::mainTextClass::instance(), b.board()->mainText);
    EXPECT_EQ(textbook::scrollClass::target(), b.board()->mainText->textArea);
    EXPECT_EQ(textbook::whiteBoardMain::instance().get(), b.board());

    // Selecting a tab brings its note; typing goes into the selected tab only.
    b.click(tabFace(1));
    EXPECT_EQ(b.area().text(), "注意節奏");
    b.click(kArea);
    // Selects the whole note, so the next input replaces it; with only a caret the old text would
    // remain beside the new.
    b.h.player().keyDown(rt::key::a, true);
    b.h.player().textInput("改");
    EXPECT_EQ(b.notes(), (std::vector<std::string>{"", "改", "Warm-up: scales\n<tempo> & \"dynamics\""}));
}

// The strip shows three tabs, and index() is the position of the first one on view. With n tabs it
// runs from 0 to n - 3, and stays 0 when n is below 3.
TEST(Whiteboard, TabStripAddsScrollsAndClosesTabs) {
    Book b;
    b.startShell();
    b.openBoard();
    auto& strip = *b.board()->tapContainer;
    for (int i = 0; i < 3; ++i) b.click(kAdd);
    EXPECT_EQ(b.titles(), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(strip.index(), 1) << "tabs 2 to 4 on view";
    EXPECT_EQ(b.selectedIndex(), 3);
    EXPECT_FALSE(b.tab(0)->visible());
    // The fourth tab stands in slot 2 when index() is 1, so its x is twice the tab distance,
    // 314.5.
    EXPECT_EQ(b.tab(3)->x(), 2 * 157.25);
    EXPECT_TRUE(b.h.traces().contains("add"));

    b.click(kAdd);  // five tabs, index 2
    EXPECT_EQ(strip.index(), 2);
    // The right button lowers the index, as the tabs move to the right: three presses go from 2 to
    // 1 to 0 and stay there.
    b.click(kRight);
    b.click(kRight);
    b.click(kRight);
    EXPECT_EQ(strip.index(), 0) << "right stops at the first tab";
    EXPECT_TRUE(b.h.traces().contains("right"));
    // Recorded after each press, so that the stop at 5 - 3 = 2 is seen and not just the final
    // value.
    std::vector<int> afterLeft;
    for (int i = 0; i < 3; ++i) {
        b.click(kLeft);
        afterLeft.push_back(strip.index());
    }
    EXPECT_EQ(afterLeft, (std::vector<int>{1, 2, 2})) << "left stops when the last tab is on view";

    // On view: tabs 3, 4, 5 (slots 0..2). A press on an unselected tab's close button only selects it.
    b.click(tabClose(0));
    EXPECT_EQ(b.titles().size(), 5u);
    EXPECT_EQ(b.selectedIndex(), 2);
    // Tab "3" goes from position 2 and "4" moves into its place, so the selected index stays 2.
    b.click(tabClose(0));  // now it closes: its right-hand neighbour is selected
    EXPECT_EQ(b.titles(), (std::vector<std::string>{"1", "2", "4", "5"}));
    EXPECT_EQ(b.selectedIndex(), 2);
    // The new title is the number of tabs after adding, here 5, whether or not a tab of that name
    // exists.
    b.click(kAdd);
    EXPECT_EQ(b.titles(), (std::vector<std::string>{"1", "2", "4", "5", "5"})) << "titles count the tabs";

    // Closing the selected rightmost tab selects the new last one; the last tab always stays.
    b.click(tabClose(2));
    EXPECT_EQ(b.titles().size(), 4u);
    EXPECT_EQ(b.selectedIndex(), 3);
    // The slot is that of the last tab: 2 with four or three tabs, 1 with two, 0 with one. Three
    // clicks bring four tabs down to one, and the other three must leave that one alone.
    for (int i = 0; i < 6; ++i) b.click(tabClose(std::min(2, static_cast<int>(b.titles().size()) - 1)));
    EXPECT_EQ(b.titles(), std::vector<std::string>{"1"});
    EXPECT_EQ(strip.index(), 0);
    EXPECT_TRUE(b.tab(0)->isSelected());
}

// The tabs come from a record file. Positions count from 0 and titles from 1, so position 497 is
// tab "t498".
TEST(Whiteboard, AThousandTabsKeepTheirOrderSelectionAndPlacesWhereverTheStripScrolls) {
    constexpr int kTabs = 1000;
    std::vector<std::vector<std::string>> records;
    for (int n = 1; n <= kTabs; ++n) records.push_back({"t" + std::to_string(n), "n" + std::to_string(n)});
    Book b;
    writeFile(b.record(), textbook::TeachingRecord::text(records));
    b.startShell();
    b.openBoard();
    auto& strip = b.strip();
    // The titles of the tabs that take a press in the three slots.
    const auto onView = [&] {
        // Goes by hit testing and not by what the strip says of itself: from the object under the
        // pointer it climbs the parents to the tab. A slot where no tab is hit gives an empty
        // string.
        std::vector<std::string> out;
        for (int slot = 0; slot < 3; ++slot) {
            out.emplace_back();
            for (auto* o = b.h.player().hitTarget(tabFace(slot).x, tabFace(slot).y); o; o = o->parent())
                if (auto* tab = dynamic_cast<textbook::tapClass*>(o)) out.back() = tab->title();
        }
        return out;
    };
    ASSERT_EQ(b.tabCount(), static_cast<std::size_t>(kTabs));
    EXPECT_EQ(b.selectedIndex(), kTabs - 1);
    // The last three positions are 997 to 999.
    EXPECT_EQ(strip.index(), kTabs - 3);
    EXPECT_EQ(onView(), (std::vector<std::string>{"t998", "t999", "t1000"}));
    EXPECT_EQ(b.area().text(), "n1000");
    // Three slots and one selected tab that may be off view make four at most, however many tabs
    // the record has.
    EXPECT_LE(strip.numChildren(), 4) << "only the tabs on view and the selected one are display objects";

    for (int i = 0; i < 500; ++i) b.click(kRight);
    // 500 presses from 997.
    EXPECT_EQ(strip.index(), 497);
    EXPECT_EQ(onView(), (std::vector<std::string>{"t498", "t499", "t500"}));
    EXPECT_EQ(b.selectedIndex(), kTabs - 1) << "the selected tab stays selected off view";
    b.click(tabFace(1));
    EXPECT_EQ(b.selectedIndex(), 498);
    EXPECT_EQ(b.area().text(), "n499");
    b.typeNote("!");
    // Two presses move the view from 497 to 499, which puts the selected position 498 just off its
    // left edge.
    b.click(kLeft);
    b.click(kLeft);
    EXPECT_EQ(onView(), (std::vector<std::string>{"t500", "t501", "t502"}));
    EXPECT_EQ(strip.noteAt(498), "n499!") << "typed into the selected tab, off view now";
    // Back from 499 to 496, so position 498 now stands in the last slot, at x 314.5.
    for (int i = 0; i < 3; ++i) b.click(kRight);
    EXPECT_EQ(onView(), (std::vector<std::string>{"t497", "t498", "t499"}));
    EXPECT_EQ(b.tab(498)->x(), 2 * 157.25);
    EXPECT_TRUE(b.tab(498)->isSelected());
    EXPECT_LE(strip.numChildren(), 4);

    // Closing the selected tab selects its right-hand neighbour; a tab added goes after the last one.
    b.click(tabClose(2));
    // "t500" has moved to position 498, so the selected index stays the same while the note
    // changes.
    EXPECT_EQ(onView(), (std::vector<std::string>{"t497", "t498", "t500"}));
    EXPECT_EQ(b.selectedIndex(), 498);
    EXPECT_EQ(b.area().text(), "n500");
    b.click(kAdd);
    // 999 tabs and the new one make 1000, so the title is "1000" beside the older "t1000", and the
    // view jumps to the last three.
    EXPECT_EQ(onView(), (std::vector<std::string>{"t999", "t1000", "1000"}));
    EXPECT_EQ(b.selectedIndex(), kTabs - 1);

    b.closeBoard();
    // Position 498 was "t499", the tab that got the "!", so the typed text leaves with it and the
    // other records must be as they were.
    records.erase(records.begin() + 498);
    records.push_back({"1000", ""});
    EXPECT_EQ(readFile(b.record()), textbook::TeachingRecord::text(records));
}

TEST(Whiteboard, ScrollBarFollowsTheNoteAndScrollsIt) {
    Book b;
    b.startShell();
    b.openBoard();
    auto& bar = *b.board()->sb_bar;
    auto& area = b.area();
    b.typeNote("line 1");
    // Each line is typed as a key and a text, as a user does, so the bar is updated after each
    // step.
    for (int i = 2; i <= 18; ++i) {
        b.h.player().keyDown(rt::key::enter);
        b.h.player().textInput("line " + std::to_string(i));
    }
    EXPECT_FALSE(bar.visible()) << "18 lines fit";
    b.h.player().keyDown(rt::key::enter);
    ASSERT_TRUE(bar.visible()) << "the nineteenth line";
    // The thumb takes the share of the note that is on view: 18 of 19 lines of a 400 px track,
    // about 378.9 px.
    EXPECT_NEAR(bar.sb_btn->childAs<rt::MovieClip>("bg")->height(), 18.0 / 19 * 400, 0.01);
    EXPECT_TRUE(b.h.traces().contains("!!!! 19"));
    b.h.player().keyDown(rt::key::backspace);
    EXPECT_FALSE(bar.visible()) << "back to 18 lines";

    // 36 lines: a thumb of 200 px; the caret at the end scrolled the note to its last line.
    for (int i = 19; i <= 36; ++i) {
        b.h.player().keyDown(rt::key::enter);
        b.h.player().textInput("line " + std::to_string(i));
    }
    ASSERT_TRUE(bar.visible());
    ASSERT_EQ(area.maxScrollV(), 19);
    auto& thumb = *bar.sb_btn;
    EXPECT_NEAR(thumb.height(), 200, 0.01);

    // Dragging the thumb: to the top of its range is line 1, to the bottom the last line.
    double grip = kBarX + 10;
    // The thumb's y is counted within the bar, so kBarY is added to press it on the stage; 100 px
    // down is the middle of its 200 px.
    b.h.press(grip, kBarY + thumb.y() + 100);
    // Far beyond the track, to show that the thumb is held at its top, y 22.
    b.h.move(grip, kBarY - 300);
    b.h.ticks(1);
    EXPECT_EQ(thumb.y(), 22);
    EXPECT_EQ(area.scrollV(), 1);
    b.h.move(grip + 40, kBarY + 150);  // sideways the thumb keeps x 0
    b.h.ticks(1);
    EXPECT_EQ(thumb.x(), 0);
    EXPECT_EQ(area.scrollV(), static_cast<int>(std::floor(18.0 * (thumb.y() - 22) / 200 + 1 + 0.5)));
    b.h.move(grip, kBarY + 900);
    b.h.ticks(1);
    b.h.release(300, 595);  // anywhere on the stage ends the drag (here, below the track)
    // The lowest place is 22 + 400 - 200, where the thumb's lower edge meets the end of the track.
    EXPECT_NEAR(thumb.y(), 222, 1e-6);
    EXPECT_EQ(area.scrollV(), 19);
    // A move after the release must change nothing, else the thumb would still hang on the
    // pointer.
    b.h.move(grip, kBarY + 100);
    b.h.ticks(1);
    EXPECT_NEAR(thumb.y(), 222, 1e-6) << "the drag has ended";

    // The arrows act on release: one line, the thumb follows, and they stop at the ends.
    b.h.press(kUp.x, kUp.y);
    EXPECT_EQ(area.scrollV(), 19);
    b.h.release(kUp.x, kUp.y);
    EXPECT_EQ(area.scrollV(), 18);
    EXPECT_NEAR(thumb.y(), 22 + 200.0 * 17 / 18, 1e-6);
    b.click({kDown.x, kDown.y});
    b.click({kDown.x, kDown.y});
    EXPECT_EQ(area.scrollV(), 19);
    EXPECT_NEAR(thumb.y(), 222, 1e-6);

    // A tab with a short note hides the bar; coming back to the long one shows it again.
    b.click(kAdd);
    EXPECT_FALSE(bar.visible());
    b.click(tabFace(0));
    EXPECT_TRUE(bar.visible());
}

TEST(Whiteboard, ANoteOfThousandsOfLinesKeepsAThumbThatCanBeTaken) {
    // 5,000 lines would give the thumb 1.44 px of the track: it keeps a body a pointer can press, and its
    // drag still runs from the first line to the last.
    Book b;
    // The text goes into the record file, so the test does not type 5000 lines.
    std::string note;
    for (int i = 1; i <= 5000; ++i) note += "line " + std::to_string(i) + "\n";
    writeFile(b.record(), textbook::TeachingRecord::text({{"1", note}}));
    b.startShell();
    b.openBoard();
    ASSERT_TRUE(b.board());
    auto& bar = *b.board()->sb_bar;
    auto& area = b.area();
    ASSERT_TRUE(bar.visible());
    auto& thumb = *bar.sb_btn;
    // The proportional height would be below the minimum, so the thumb has exactly kMinThumb.
    EXPECT_NEAR(thumb.childAs<rt::MovieClip>("bg")->height(), textbook::scrollClass::kMinThumb, 0.01);
    const double grip = kBarX + 10;
    // Pressed 10 px below its top, as a hand aims at it, not at its exact middle.
    b.h.press(grip, kBarY + thumb.y() + 10);
    b.h.move(grip, kBarY + 900);
    b.h.ticks(1);
    b.h.release(grip, kBarY + 900);
    // The travel ends at the track's end less the real height of the thumb. Reckoned with the
    // proportional 1.44 px, the enlarged thumb would run past the track.
    EXPECT_NEAR(thumb.y(), 22 + 400 - thumb.height(), 1e-6);
    EXPECT_EQ(area.scrollV(), area.maxScrollV());
    // The thumb has moved, so the grip is taken from its new y.
    b.h.press(grip, kBarY + thumb.y() + 10);
    b.h.move(grip, kBarY - 300);
    b.h.ticks(1);
    b.h.release(grip, kBarY - 300);
    EXPECT_EQ(thumb.y(), 22);
    EXPECT_EQ(area.scrollV(), 1);
}

TEST(Whiteboard, PrintsTheSelectedNoteOnOnePageScaledToThePageWidth) {
    // The sheet is the carrier's own box, wherever the artwork places it.
    const struct {
        // Two widths, one wider and one narrower than the page, and offsets that must not show on
        // the paper.
        double width;
        Point at;
    } cases[] = {{700, {0, 0}}, {400, {0, 0}}, {400, {150, 80}}, {700, {60, 40}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " wide at " << c.at.x << ", " << c.at.y);
        Book b(c.width, true, c.at);
        b.startShell();
        b.openBoard();
        // The two tabs hold different notes, so a print of the wrong one is noticed. The solid
        // blocks of the second give many dark pixels to count.
        b.typeNote("第一課 notes to print");
        b.click(kAdd);
        b.typeNote("█████ second tab");
        b.click(kPrint);
        ASSERT_EQ(b.print->jobs.size(), 1u);
        const auto& job = b.print->jobs[0];
        EXPECT_TRUE(job.sent);
        ASSERT_EQ(job.pages.size(), 1u);
        const auto& page = job.pages[0];
        // The carrier is only ever shrunk: 700 wide is scaled by 540 / 700 to a box of about 540
        // by 385, and 400 wide stays 400 by 500.
        double scale = std::min(1.0, 540 / c.width);
        // The carrier's background covers its box at the scale from the page's corner; beyond it the page
        // stays blank.
        int right = static_cast<int>(c.width * scale), bottom = static_cast<int>(500 * scale);
        const rt::Rgba paper{0xFF, 0xFF, 0xEE, 0xFF};
        // The samples keep 3 px away from the computed edges, because the size is cut to whole
        // pixels and the edge itself may be blended.
        EXPECT_EQ(page.pixel(right - 3, bottom - 3), paper);
        EXPECT_EQ(page.pixel(right - 3, 1), paper);
        EXPECT_EQ(page.pixel(1, bottom - 3), paper);
        // An alpha of 0 means nothing was painted there; a carrier drawn at its offset on the
        // board would reach these points.
        EXPECT_EQ(page.pixel(right + 3, 5).a, 0);
        EXPECT_EQ(page.pixel(5, bottom + 3).a, 0);
        // Counts pixels that are nearly opaque and dark. The background's red is 0xFF, so only the
        // letters can match.
        int ink = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 100; ++x)
                if (page.pixel(x, y).a > 200 && page.pixel(x, y).r < 80) ++ink;
        EXPECT_GT(ink, 50) << "the note's first characters";

        auto& board = *b.board();
        // Printing borrows the carrier from the board, so afterwards its parent, depth, visibility
        // and place must all be what the movie gave it.
        EXPECT_EQ(board.printTxt->text(), "█████ second tab") << "the selected tab's note";
        EXPECT_EQ(board.printTxt->parent(), &board);
        EXPECT_EQ(board.getChildIndex(board.printTxt.get()), board.numChildren() - 1);
        EXPECT_FALSE(board.printTxt->visible());
        EXPECT_EQ(board.printTxt->x(), c.at.x) << "back in its place";
    }
}

TEST(Whiteboard, CancelledPrintPrintsNothing) {
    Book b;
    // The script makes the fake printer refuse the start of the job, as when the print dialog is
    // cancelled.
    b.print->script.startResult = false;
    b.startShell();
    b.openBoard();
    b.typeNote("not printed");
    b.click(kPrint);
    // The refused job is still logged, so the test can see that it has no pages and was not sent.
    ASSERT_EQ(b.print->jobs.size(), 1u);
    EXPECT_TRUE(b.print->jobs[0].pages.empty());
    EXPECT_FALSE(b.print->jobs[0].sent);
    EXPECT_EQ(b.board()->printTxt->parent(), b.board());
    EXPECT_FALSE(b.board()->printTxt->visible());
}

// Each case is opened, compared with what the board shows, and closed again. A file whose content
// was not taken in full must lie beside the record, byte for byte, after the close.
TEST(Whiteboard, RecordFilesOfEveryKindAreReadAndNeverLost) {
    const std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<recordText>";
    struct Case {
        const char* what;
        std::optional<std::string> file;  // nothing: no file
        std::vector<std::string> titles;
        std::vector<std::string> notes;
        bool setAside;
    };
    std::string five;
    for (int i = 1; i <= 5; ++i)
        five += "<sub1 name=\"t" + std::to_string(i) + "\">n" + std::to_string(i) + "</sub1>";
    // A file is read in pieces of 64 KiB: one of these characters of three bytes is cut between two of them.
    std::string longStart = head + "<sub1 name=\"a\">x\xFF";
    while ((65536 - longStart.size()) % 3 != 1) longStart += 'y';
    // The start is padded until 65536 less its length leaves remainder 1 when divided by 3. With a
    // start of 99 bytes, 65437 are left, so one byte of a character comes before the boundary and
    // two after it. 30000 characters are 90000 bytes, enough to cross it.
    std::string longNote;
    for (int i = 0; i < 30000; ++i) longNote += "教";
    // In the last case the expected note begins at the "x" after the tag, and the one damaged byte
    // behind it becomes U+FFFD; the rest must be unchanged.
    const Case cases[] = {
        {"no file", std::nullopt, {"1"}, {""}, false},
        {"empty", "", {"1"}, {""}, false},
        {"malformed", head + "<sub1 name=\"a\">lost?", {"1"}, {""}, true},
        {"another root", "<notes><sub1 name=\"a\">x%aa%y</sub1></notes>", {"a"}, {"x\ny"}, false},
        {"a root without sub1", "<notes><note>kept aside</note></notes>", {"1"}, {""}, true},
        {"sub1 without name",
         head + "<sub1>untitled</sub1><sub1 name=\"b\"/></recordText>",
         {"", "b"},
         {"untitled", ""},
         false},
        {"DOCTYPE with an entity",
         "<!DOCTYPE r [<!ENTITY e \"expanded\">]><recordText><sub1 name=\"1\">&e;</sub1></recordText>",
         {"1"},
         {""},
         true},
        {"five records",
         head + five + "</recordText>",
         {"t1", "t2", "t3", "t4", "t5"},
         {"n1", "n2", "n3", "n4", "n5"},
         false},
        // A damaged byte costs only itself: the rest is read and the file kept aside as it was.
        {"a byte that is not UTF-8 in a note",
         head + "<sub1 name=\"a\">one</sub1><sub1 name=\"b\">t\xFFwo</sub1></recordText>",
         {"a", "b"},
         {"one", "t\uFFFDwo"},
         true},
        {"a NUL in a note",
         head + "<sub1 name=\"a\">o"s + '\0' + "ne</sub1><sub1 name=\"b\">two</sub1></recordText>",
         {"a", "b"},
         {"one", "two"},
         true},
        {"a character cut short in a title, and a lone continuation byte",
         head + "<sub1 name=\"\xE6\x95\">\x80</sub1></recordText>",
         {"\uFFFD\uFFFD"},
         {"\uFFFD"},
         true},
        {"cut short inside a character", head + "<sub1 name=\"a\">ab\xE6\x95", {"1"}, {""}, true},
        {"a damaged byte before a long note",
         longStart + longNote + "</sub1></recordText>",
         {"a"},
         {longStart.substr(longStart.find("\">x") + 2).replace(1, 1, "\uFFFD") + longNote},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Book b;
        // An unset `file` writes nothing, which is a different case from an empty file.
        if (c.file) writeFile(b.record(), *c.file);
        b.startShell();
        b.openBoard();
        ASSERT_TRUE(b.board());
        EXPECT_EQ(b.titles(), c.titles);
        EXPECT_EQ(b.notes(), c.notes);
        // These expectations follow from the number of tabs alone: five records give a selected
        // index of 4 and a first position on view of 2.
        EXPECT_EQ(b.selectedIndex(), static_cast<int>(c.titles.size()) - 1);
        EXPECT_EQ(b.area().text(), c.notes.back());
        EXPECT_EQ(b.board()->tapContainer->index(), std::max(0, static_cast<int>(c.titles.size()) - 3));
        b.closeBoard();
        auto bad = b.record().string() + ".bad";
        // Checked in both directions: a record that was read in full must not leave a side file.
        EXPECT_EQ(std::filesystem::exists(bad), c.setAside);
        if (c.setAside) {
            EXPECT_EQ(readFile(bad), *c.file);
        }
        // What the whiteboard showed is what the file now holds.
        bool mended = false;
        // U+FFFD is itself valid UTF-8, so a record that was mended once is written back whole and
        // needs no mending at the next reading.
        auto again = textbook::TeachingRecord::parse(readFile(b.record()), nullptr, &mended);
        ASSERT_TRUE(again);
        EXPECT_FALSE(mended);
        std::vector<std::string> titles, notes;
        for (auto& r : *again) {
            titles.push_back(r.title);
            notes.push_back(r.note);
        }
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(notes, c.notes);
    }
}

namespace {

// The file an open descriptor names.
std::string pathOf(int fd) {
    // Linux shows each open descriptor as a link to its file. On an error the path is empty, which
    // matches none of the patterns below, so the write goes through.
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).string();
}

// Fails what the file layer does to the teaching record (not to the movies, nor to the recovery file)
// while it lives.
struct RecordFaults {
    explicit RecordFaults(const Book& b) : record(b.record().string()) {}
    // The hooks hold a pointer to this object, so they must be taken out before it dies. All three
    // are reset, whichever were set.
    ~RecordFaults() {
        rt::detail::setFileReadFunction(nullptr);
        rt::detail::setFileWriteFunction(nullptr);
        rt::detail::setFileRenameFunction(nullptr);
    }
    void failReads() {
        rt::detail::setFileReadFunction([this](const std::string& path, int fd, void* data, std::size_t n) {
            // The read hook is given the path, so the record can be told from the movies directly;
            // all other files are read as usual.
            if (path != record) return ::read(fd, data, n);
            errno = EIO;
            return ssize_t(-1);
        });
    }
    // Half of the text reaches the disk, then the disk is full.
    void failWrites() {
        // The write hook gets only a descriptor, so the file is found by its path. The save writes
        // to a temporary file with a dot before the record's name. The recovery file has the same
        // base name, so the Documents folder is what tells the two apart.
        rt::detail::setFileWriteFunction([this](int fd, const void* data, std::size_t size) -> ssize_t {
            if (pathOf(fd).find("/." + std::filesystem::path(record).filename().string() + ".tmp") ==
                    std::string::npos ||
                pathOf(fd).find("/Documents/") == std::string::npos)
                return ::write(fd, data, size);
            // The first write is cut to half and reports the smaller count; the next one then
            // fails with ENOSPC, so a started temporary file is left behind.
            if (!halfWritten) {
                halfWritten = true;
                return ::write(fd, data, size / 2);
            }
            errno = ENOSPC;
            return -1;
        });
    }
    void failRenames() {
        // The paths are not looked at: each rename that reaches this hook fails.
        rt::detail::setFileRenameFunction([](const std::string&, const std::string&) {
            errno = EACCES;
            return -1;
        });
    }
    std::string record;
    bool halfWritten = false;
};

}  // namespace

// A save that fails halfway must leave the record untouched and put the notes into the recovery
// file. The newer of the two files by modification time is the one the next opening shows.
TEST(Whiteboard, AFailedSaveKeepsTheNotesForTheNextOpening) {
    Book b;
    const std::string old = textbook::TeachingRecord::text({{"1", "yesterday's plan"}});
    writeFile(b.record(), old);
    b.startShell();
    b.openBoard();
    b.typeNote(" and today's");
    // Read back from the board and not spelt out, since the place of the new text depends on where
    // the click set the caret.
    const std::string typed = b.notes()[0];
    ASSERT_NE(typed, "yesterday's plan");
    {
        // The faults cover the close alone; the block ends before the next opening reads and saves
        // normally.
        RecordFaults faults(b);
        faults.failWrites();
        b.closeBoard();
        // Proves that the fault was really met; without it the test could pass on a save that
        // never wrote.
        EXPECT_TRUE(faults.halfWritten);
    }
    EXPECT_EQ(readFile(b.record()), old) << "the old record stays whole";
    EXPECT_EQ(b.shell().nowPage(), "HomePage");
    EXPECT_TRUE(b.h.traces().contains("teaching record: the notes are kept in " + b.recovery().string()));
    EXPECT_EQ(readFile(b.recovery()), textbook::TeachingRecord::text({{"1", typed}}));

    // The kept notes are newer than the record: the next opening shows them, and its close puts them in
    // the record and drops the recovery file.
    b.openBoard();
    EXPECT_EQ(b.notes(), std::vector<std::string>{typed});
    b.closeBoard();
    EXPECT_EQ(readFile(b.record()), textbook::TeachingRecord::text({{"1", typed}}));
    EXPECT_FALSE(std::filesystem::exists(b.recovery()));

    // A recovery file older than the record is not read.
    writeFile(b.recovery(), textbook::TeachingRecord::text({{"1", "stale"}}));
    // The time is set an hour back by hand, since two files written one after the other could
    // carry nearly the same time.
    std::filesystem::last_write_time(b.recovery(),
                                     std::filesystem::last_write_time(b.record()) - std::chrono::hours(1));
    b.openBoard();
    EXPECT_EQ(b.notes(), std::vector<std::string>{typed});
}

// When a record cannot be read, its content is unknown, so it must be moved away before a save
// could replace it.
TEST(Whiteboard, ARecordThatCannotBeReadIsSetAsideBeforeAnyCloseAndEachOneKeepsItsOwnSideFile) {
    const std::string yesterday = textbook::TeachingRecord::text({{"1", "yesterday's plan"}});
    struct Case {
        const char* what;
        std::function<void(RecordFaults&)> arm;
    };
    // Both cases make the same file unreadable in different ways: a read that fails, and a limit
    // one byte below the file's size.
    const Case cases[] = {
        {"an I/O error", [](RecordFaults& f) { f.failReads(); }},
        {"too large", [&](RecordFaults&) { rt::Files::setReadLimit(yesterday.size() - 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Book b;
        writeFile(b.record(), yesterday);
        b.startShell();
        {
            RecordFaults faults(b);
            b.shell().changePage("open_wb");  // the whiteboard movie is read here, before the faults
            c.arm(faults);
            b.settle();
            // The limit is global, so it is put back before any assertion can leave the test, and
            // before the side file and the next case are read.
            rt::Files::setReadLimit(rt::Files::kDefaultReadLimit);
        }
        ASSERT_TRUE(b.board());
        EXPECT_EQ(b.titles(), std::vector<std::string>{"1"});
        EXPECT_EQ(b.notes(), std::vector<std::string>{""});
        const auto bad = b.record().string() + ".bad";
        EXPECT_EQ(readFile(bad), yesterday) << "moved aside whole at the opening";
        b.typeNote("today");
        b.closeBoard();
        // With the old record out of the way, the close saves to the usual place and the side file
        // keeps yesterday's text.
        EXPECT_EQ(readFile(b.record()), textbook::TeachingRecord::text({{"1", "today"}}));
        EXPECT_EQ(readFile(bad), yesterday);

        // A second record that cannot be read gets a side file of its own.
        writeFile(b.record(), "garbage");
        b.openBoard();
        EXPECT_EQ(readFile(bad), yesterday);
        // The name ".bad" is taken, so the second file becomes ".bad2"; reusing the first name
        // would lose yesterday's record.
        EXPECT_EQ(readFile(bad + "2"), "garbage");
        b.closeBoard();
        EXPECT_EQ(readFile(bad), yesterday);
    }
}

TEST(Whiteboard, ARecordSetAsideIsTracedWithWhatIsWrongWithIt) {
    const std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<recordText>\n";
    const struct {
        const char* what;
        std::string text, says;
    } cases[] = {
        {"a bare & in a note", head + "<sub1 name=\"1\">salt & pepper</sub1>\n</recordText>",
         "teaching record unusable: it is not well-formed XML: not well-formed (invalid token) at line 3, "
         "column 21"},
        {"no tab at all", head + "</recordText>", "teaching record unusable: it holds no records"},
        {"a NUL in a title", head + "<sub1 name=\"1"s + '\0' + "\">a</sub1>\n</recordText>",
         "teaching record read with its damaged bytes replaced: it holds bytes that are not UTF-8, or NULs "
         "(not well-formed (invalid token) at line 3, column 13)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Book b;
        writeFile(b.record(), c.text);
        b.startShell();
        b.openBoard();
        // The trace has to name the cause with its position, so a person can find the spot in the
        // side file.
        EXPECT_TRUE(b.h.traces().contains(c.says));
        EXPECT_EQ(readFile(b.record().string() + ".bad"), c.text);
    }
}

// If the unreadable record cannot be moved aside, the close must not write over it; the notes go
// to the recovery file instead.
TEST(Whiteboard, ARecordThatCannotBeSetAsideIsNotReplaced) {
    Book b;
    const std::string yesterday = textbook::TeachingRecord::text({{"1", "yesterday's plan"}});
    writeFile(b.record(), yesterday);
    b.startShell();
    {
        RecordFaults faults(b);
        // As in the test above, the page is changed first, so that the faults meet the record and
        // not the movie.
        b.shell().changePage("open_wb");
        faults.failReads();
        faults.failRenames();  // a folder where nothing can be renamed
        b.settle();
        // "Permission denied" is the system's text for EACCES, which the rename hook sets.
        EXPECT_TRUE(b.h.traces().contains("teaching record not set aside: cannot move " +
                                          b.record().string() + " to " + b.record().string() +
                                          ".bad: Permission denied"));
        b.typeNote("today");
        b.closeBoard();
        EXPECT_EQ(b.shell().nowPage(), "HomePage");
    }
    EXPECT_EQ(readFile(b.record()), yesterday) << "not replaced";
    EXPECT_FALSE(std::filesystem::exists(b.record().string() + ".bad"));
    // Written although the faults were still in place at the close, so the recovery file must not
    // depend on moving the record away.
    EXPECT_EQ(readFile(b.recovery()), textbook::TeachingRecord::text({{"1", "today"}}));

    // Readable again: the record is what it was, and the notes typed since are newer.
    b.openBoard();
    EXPECT_EQ(b.notes(), std::vector<std::string>{"today"});
}

TEST(Whiteboard, RecordsWithoutATabGoBackIntoTheFile) {
    // Without the export name the strip has only the tab that stands in the movie.
    Book b(700, false);
    const std::vector<std::vector<std::string>> records = {{"a", "one"}, {"b", "two"}, {"c", "three"}};
    writeFile(b.record(), textbook::TeachingRecord::text(records));
    b.startShell();
    b.openBoard();
    // The first record takes the one tab there is; the other two have nowhere to be shown and must
    // be carried along until the save.
    EXPECT_EQ(b.titles(), std::vector<std::string>{"a"});
    EXPECT_TRUE(b.h.traces().contains(noPasteWithout("tapClass")));
    // Adding needs a new tab as well, so it changes nothing here.
    b.click(kAdd);
    EXPECT_EQ(b.titles().size(), 1u);
    b.closeBoard();
    EXPECT_EQ(readFile(b.record()), textbook::TeachingRecord::text(records));
}

// startShell() is never called: the movie is loaded straight onto the stage, so it has no book
// whose record it could read.
TEST(Whiteboard, OutsideTheShellItReadsAndWritesNothing) {
    Book b;
    writeFile(b.record(), textbook::TeachingRecord::text({{"kept", "note"}}));
    auto loader = testsupport::loadOnStage(b.h.stage(), whiteboardMovie());
    auto* board = dynamic_cast<textbook::whiteBoardMain*>(loader->content().get());
    ASSERT_TRUE(board);
    // The title is the board's own "1" and not "kept", which shows that the existing file was not
    // read.
    EXPECT_EQ(board->tapContainer->titleAt(0), "1");
    b.h.click(kAdd.x, kAdd.y);
    EXPECT_EQ(board->tapContainer->tabCount(), 2);
    b.h.click(kClose.x, kClose.y);
    b.h.turn();
    EXPECT_EQ(readFile(b.record()), textbook::TeachingRecord::text({{"kept", "note"}}));
    // This is the trace a save of two empty tabs would begin with, so its absence tells that
    // closing did not try to save.
    EXPECT_FALSE(b.h.traces().contains("$ARY:1,,2,"));
}

TEST(Whiteboard, DemoBookBoardHasEveryPartAndShowsEighteenLines) {
    std::filesystem::path movie = std::filesystem::path(TEST_BINARY_DIR) / "app/WhiteBoard.movie";
    // The demo movie is a product of the application's build, so its absence skips the test and
    // does not fail it.
    if (!std::filesystem::exists(movie)) GTEST_SKIP() << "the demo book is not built";
    Book b;
    std::string bytes = readFile(movie);
    // Replaces the movie made by hand in the same temporary book, so the rest of the harness works
    // unchanged.
    b.write("WhiteBoard.movie", std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    b.startShell();
    b.openBoard();
    auto* board = b.board();
    ASSERT_TRUE(board);
    // A braced list needs one element type, so the parts with classes of their own are cast to the
    // common base.
    for (auto* part : {board->board.get(), static_cast<rt::DisplayObject*>(board->tapContainer.get()),
                       static_cast<rt::DisplayObject*>(board->mainText.get()),
                       static_cast<rt::DisplayObject*>(board->sb_bar.get()), board->add_btn.get(),
                       board->left_btn.get(), board->right_btn.get(), board->print_btn.get(),
                       board->close_wb.get(), static_cast<rt::DisplayObject*>(board->printTxt.get())})
        EXPECT_TRUE(part);
    // The artwork of the demo book has its own layout, so clicks go to the middle of each part's
    // bounds on the stage and not to the constants used elsewhere.
    auto centre = [&](const rt::DisplayObject& o) {
        rt::Rect r = o.getBounds(&b.h.stage());
        return Point{r.x + r.width / 2, r.y + r.height / 2};
    };
    EXPECT_EQ(b.titles(), std::vector<std::string>{"1"});
    EXPECT_FALSE(board->sb_bar->visible());
    b.click(centre(b.area()));
    std::string text = "1";
    for (int i = 2; i <= 30; ++i) text += "\n" + std::to_string(i);
    b.h.player().textInput(text);
    EXPECT_EQ(b.area().numLines(), 30);
    EXPECT_EQ(b.area().maxScrollV(), 30 - 18 + 1) << "the note area shows 18 lines";
    EXPECT_TRUE(board->sb_bar->visible());
    b.click(centre(*board->add_btn));
    EXPECT_EQ(b.titles(), (std::vector<std::string>{"1", "2"}));
}

TEST(Whiteboard, TemporaryFilesOfAnInterruptedSaveGoAtTheNextOpenAndSave) {
    Book b;
    const std::string kept = textbook::TeachingRecord::text({{"1", "kept"}});
    writeFile(b.record(), kept);
    const auto leftover = [](const std::filesystem::path& file) {
        // The pattern of a save's temporary file: hidden, named after its target and in the same
        // folder, here ".demo_5.xml.tmp-a1B2c3".
        std::filesystem::path temp = file.parent_path() / ("." + file.filename().string() + ".tmp-a1B2c3");
        writeFile(temp,
                  "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n\t<recordText>\n\t\t<sub1 name=\"1\">half");
        // Dated five minutes back, as a file left by an earlier save would be; the text in it is
        // cut off in the middle.
        std::filesystem::last_write_time(temp,
                                         std::filesystem::last_write_time(temp) - std::chrono::minutes(5));
        return temp;
    };
    // One in each folder, because both the record and the recovery file are written through
    // temporary files.
    const auto besideRecord = leftover(b.record()), besideRecovery = leftover(b.recovery());
    b.startShell();
    b.openBoard();
    EXPECT_FALSE(std::filesystem::exists(besideRecord));
    EXPECT_FALSE(std::filesystem::exists(besideRecovery));
    EXPECT_TRUE(b.h.traces().contains("teaching record: removed 1 temporary file of an interrupted save of " +
                                      b.record().string()));
    EXPECT_EQ(b.notes(), std::vector<std::string>{"kept"});

    // Made while the board is open, after the clean-up at the opening, so only the save at the
    // close can remove it.
    const auto again = leftover(b.record());
    b.closeBoard();
    EXPECT_FALSE(std::filesystem::exists(again));
    EXPECT_EQ(readFile(b.record()), kept);
}

// Escaping makes a record grow, so a file the board accepts may be larger when saved. The limit
// for reading has to allow for that, or the board would refuse its own file.
TEST(Whiteboard, WhateverASaveWritesTheNextOpeningReads) {
    using textbook::TeachingRecord;
    const std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<recordText>";
    const std::string shortTabs = "<sub1 name=\"2\">second</sub1><sub1 name=\"3\">third</sub1></recordText>";
    std::string lines;
    // 3,670,016 lines of two bytes are 7 MiB. Saved, each takes five bytes, since the line feed
    // becomes %aa%, which makes 17.5 MiB.
    for (int i = 0; i < (7 << 20) / 2; ++i) lines += "a\n";
    // Records under the old limit of 16 MiB, as a hand edit or another program writes them, that the
    // escapes of a save take past it. The long text stands in a tab not on view, so that nothing lays it
    // out here.
    const struct {
        const char* what;
        std::string file;
        std::string title, note;  // of the first tab as read
    } cases[] = {
        {"raw line feeds, four bytes each when saved",
         head + "<sub1 name=\"1\">" + lines + "end</sub1>" + shortTabs, "1", lines + "end"},
        {"ampersands in CDATA, five bytes each when saved",
         head + "<sub1 name=\"1\"><![CDATA[" + std::string(4 << 20, '&') + "]]></sub1>" + shortTabs, "1",
         std::string(4 << 20, '&')},
        {"quotation marks in a title, six bytes each when saved",
         head + "<sub1 name='" + std::string(3 << 20, '"') + "'>first</sub1>" + shortTabs,
         std::string(3 << 20, '"'), "first"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Makes sure that the input is below 16 MiB, so that the size checked after the close can
        // only come from the escapes.
        ASSERT_LT(c.file.size(), std::size_t{16} << 20);
        Book b;
        writeFile(b.record(), c.file);
        b.startShell();
        const std::vector<std::string> titles{c.title, "2", "3"}, notes{c.note, "second", "third"};
        // The first opening reads the file as made above, the second reads what the first one's
        // close has written.
        for (int opening = 1; opening <= 2; ++opening) {
            b.openBoard();
            EXPECT_EQ(b.titles(), titles) << "opening " << opening;
            // Compared with == so that a failure does not print megabytes of text.
            EXPECT_TRUE(b.notes() == notes) << "opening " << opening;
            b.closeBoard();
            EXPECT_GT(std::filesystem::file_size(b.record()), std::size_t{16} << 20);
        }
        EXPECT_FALSE(std::filesystem::exists(b.record().string() + ".bad"));
        EXPECT_EQ(readFile(b.record()),
                  TeachingRecord::text({{c.title, c.note}, {"2", "second"}, {"3", "third"}}));
    }
}

// The bound counts the UTF-8 bytes of all titles and notes together, so the long first tab limits
// what can be typed into the second.
TEST(Whiteboard, TypingStopsAtTheBoundAndKeepsEverythingTypedBeforeIt) {
    using textbook::TeachingRecord;
    // A first tab that leaves ten bytes of room to the whiteboard's bound on its titles and notes.
    const std::string big(TeachingRecord::kMaxTextBytes - 1 - 1 - 2 - 10, 'x');
    // What is taken off the bound is one byte for each of the titles "1" and "2", two for the note
    // "ab", and the ten left free.
    Book b;
    writeFile(b.record(), TeachingRecord::text({{"1", big}, {"2", "ab"}}));
    b.startShell();
    b.openBoard();
    ASSERT_EQ(b.notes(), (std::vector<std::string>{big, "ab"}));
    b.typeNote("0123456");
    // Seven bytes are used and three are free, so an input that does not fit is taken as far as it
    // goes: "789" enters and "XYZ" does not.
    b.h.player().textInput("789XYZ");
    EXPECT_EQ(b.area().text(), "ab0123456789") << "the note stops at the bound";
    b.h.player().keyDown(rt::key::backspace);
    b.h.player().keyDown(rt::key::backspace);
    b.h.player().textInput("中文");  // three bytes a character: two bytes are no room for one
    EXPECT_EQ(b.area().text(), "ab01234567");
    // A third byte becomes free, which is room for one of the two characters and none for the
    // other.
    b.h.player().keyDown(rt::key::backspace);
    b.h.player().textInput("中文");
    EXPECT_EQ(b.area().text(), "ab0123456中");
    EXPECT_EQ(b.notes()[1], "ab0123456中");
    // The title editor and the add button stop at the bound as well.
    b.click(tabTitle(1));
    ASSERT_TRUE(b.tab(1)->renaming());
    // The two characters need six bytes, and replacing the title "2" frees only one.
    b.h.player().textInput("計畫");
    b.click(kArea);
    EXPECT_EQ(b.titles(), (std::vector<std::string>{"1", "2"})) << "no room for a longer title";
    // Even an empty tab has a title of at least one byte, and none is left.
    b.click(kAdd);
    EXPECT_EQ(b.tabCount(), 2u);
    EXPECT_TRUE(b.h.traces().contains("the whiteboard is full: no tab added"));

    b.closeBoard();
    b.openBoard();
    EXPECT_FALSE(std::filesystem::exists(b.record().string() + ".bad"));
    EXPECT_EQ(b.notes(), (std::vector<std::string>{big, "ab0123456中"}));
    // Room made is room to type.
    b.click(kArea);
    // The first backspace frees the three bytes of the Chinese character and the second the one of
    // "6", so four of the six marks fit.
    for (int i = 0; i < 2; ++i) b.h.player().keyDown(rt::key::backspace);
    b.h.player().textInput("!!!!!!");
    EXPECT_EQ(b.area().text(), "ab012345!!!!");
}

TEST(Whiteboard, TheAddButtonStopsAtTheMostTabsARecordHolds) {
    // One record fewer than the most allowed, so the first click on add must succeed and the
    // second must be refused.
    std::vector<std::vector<std::string>> records(textbook::TeachingRecord::kMaxTabs - 1, {"t", ""});
    Book b;
    writeFile(b.record(), textbook::TeachingRecord::text(records));
    b.startShell();
    b.openBoard();
    b.click(kAdd);
    EXPECT_EQ(b.tabCount(), textbook::TeachingRecord::kMaxTabs);
    b.click(kAdd);
    EXPECT_EQ(b.tabCount(), textbook::TeachingRecord::kMaxTabs);
    EXPECT_TRUE(b.h.traces().contains("the whiteboard is full: no tab added"));
    b.closeBoard();
    b.openBoard();
    // The limit for adding and the limit for reading must agree: if reading allowed fewer, a full
    // board could not be opened again.
    EXPECT_EQ(b.tabCount(), textbook::TeachingRecord::kMaxTabs) << "the next opening takes every tab";
}

TEST(Whiteboard, ARecordNoSaveCouldWriteIsSetAsideWholeAndNeverOverwritten) {
    using textbook::TeachingRecord;
    // The note alone fills the bound and the title "1" adds one byte, which gives the 16777217 in
    // the message below.
    const std::string tooMuchText =
        TeachingRecord::text({{"1", std::string(TeachingRecord::kMaxTextBytes, 'b')}});
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        std::string says;
    } cases[] = {
        {"a byte larger than the largest save",
         [](const std::filesystem::path& p) {
             // Growing an empty file sets its size without building the text in memory; the size
             // alone is enough to refuse it.
             writeFile(p, "");
             std::filesystem::resize_file(p, TeachingRecord::kMaxBytes + 1);
         },
         "teaching record unusable: it holds " + std::to_string(TeachingRecord::kMaxBytes + 1) +
             " bytes, more than the " + std::to_string(TeachingRecord::kMaxBytes) + " the whiteboard opens"},
        {"a byte more text than the whiteboard holds",
         [&](const std::filesystem::path& p) { writeFile(p, tooMuchText); },
         "teaching record unusable: its titles and notes hold 16777217 bytes, more than the 16777216 the "
         "whiteboard holds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Book b;
        c.make(b.record());
        // Taken before the opening, because by the end of the test the file has been moved aside
        // and a new one stands in its place.
        const auto size = std::filesystem::file_size(b.record());
        b.startShell();
        b.openBoard();
        EXPECT_TRUE(b.h.traces().contains(c.says));
        EXPECT_EQ(b.notes(), std::vector<std::string>{""});
        b.typeNote("again");
        b.closeBoard();
        // The close writes a new record with only the new note; nothing of the refused file is
        // mixed into it.
        EXPECT_EQ(readFile(b.record()), TeachingRecord::text({{"1", "again"}}));
        EXPECT_EQ(std::filesystem::file_size(b.record().string() + ".bad"), size) << "kept aside whole";
    }
}
