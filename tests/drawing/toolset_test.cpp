// The drawing toolset: the tool switch and its steps, the cursor clips, colour picks from the palette,
// clearing, and what is left of a board once it has ended or its page has gone.
#include "drawing/DrawTools.h"

#include "DrawingPage.h"
#include "drawing/ColorPen.h"
#include "rt/Player.h"
#include "rt/Sprite.h"
#include "rt/Stage.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using namespace drawingtest;
using textbook::BoardSettings;
using textbook::ColorPen;
using Tool = textbook::DrawTools::Tool;

namespace {

class ToolsetTest : public DrawingPageTest {
  protected:
    // Takes a count of lines, not an iterator, so a mark stays good while the list grows.
    std::vector<std::string> tracesFrom(std::size_t from) const {
        const auto& lines = h.traces().lines();
        return {lines.begin() + static_cast<long>(from), lines.end()};
    }
    int topIndex() const { return page->numChildren() - 1; }
    std::vector<std::shared_ptr<rt::DisplayObject>> rectangles() const {
        std::vector<std::shared_ptr<rt::DisplayObject>> found;
        // rfind with position 0 tries just the start of the name, so this is a prefix test:
        // 1immage5 is a rectangle, the sticker name immage7 is not.
        for (const auto& c : page->children())
            if (c->name().rfind("1immage", 0) == 0) found.push_back(c);
        return found;
    }
};

unsigned swatchColour(const rt::DisplayObject& cursor) {
    auto swatch = dynamic_cast<const rt::DisplayObjectContainer&>(cursor).childAs<rt::Sprite>("clrMark");
    const auto& items = swatch->graphics().items();
    // 0xDEAD is none of the colours the tests expect, so a swatch with nothing drawn in it fails
    // the comparison instead of passing as black.
    return items.empty() ? 0xDEAD : items.front().color;
}

}  // namespace

TEST_F(ToolsetTest, ToolSwitchEndsTheOldToolThenStartsTheNewOneAtThePress) {
    auto& board = start(BoardSettings::ansNDraw());
    auto penCursor = child("penCursor");
    auto eraserCursor = child("eraserCursor");
    // Marked after the start, so lines traced while the board was set up do not count.
    std::size_t mark = h.traces().lines().size();

    press(kBrushBtn);
    EXPECT_EQ(tracesFrom(mark), (std::vector<std::string>{kToolStopped, nowTool("brush"), kColorPenMade}));
    EXPECT_EQ(board.steps, (std::vector<std::string>{"stop mouse", "start brush"}));
    EXPECT_EQ(board.nowTool(), Tool::Brush);
    EXPECT_TRUE(penCursor->visible());
    // The cursor is on the pointer from the press itself; no move has been sent yet.
    EXPECT_EQ(penCursor->x(), kBrushBtn.x);
    EXPECT_EQ(h.player().dragTarget(), penCursor.get()) << "dragged with its origin on the pointer";
    EXPECT_EQ(page->getChildIndex(penCursor.get()), topIndex()) << "raised above the page";
    // A plain pointer, good for the whole test because the board keeps its last pen until the
    // brush is chosen again.
    ColorPen* firstPen = board.currentPen();
    EXPECT_EQ(firstPen->drawSize(), 5);
    release(kBrushBtn);

    mark = h.traces().lines().size();
    board.steps.clear();
    press(kEraserBtn);
    EXPECT_EQ(tracesFrom(mark), (std::vector<std::string>{kToolStopped, nowTool("eraser")}));
    EXPECT_EQ(board.steps, (std::vector<std::string>{"stop brush", "start eraser"}));
    EXPECT_FALSE(penCursor->visible());
    EXPECT_EQ(penCursor->x(), -100) << "this board parks an ended tool's cursor off the page";
    EXPECT_EQ(penCursor->y(), -100);
    EXPECT_TRUE(eraserCursor->visible());
    EXPECT_EQ(h.player().dragTarget(), eraserCursor.get());
    EXPECT_EQ(rectangles().size(), 1u) << "the press that chose the eraser opens a gesture at the button";
    // The gesture begun on the button needs its own release, which takes the rectangle off the
    // page again.
    move({60, 60});
    release({60, 60});
    EXPECT_TRUE(rectangles().empty());

    // The old pen heard its last press: nothing is drawn by it any more.
    const std::size_t before = strokes().size();
    press({300, 300});
    move({350, 300});
    release({350, 300});
    EXPECT_EQ(strokes().size(), before);
    EXPECT_EQ(board.currentPen(), firstPen) << "the last pen stays until the brush is chosen again";
}

TEST_F(ToolsetTest, CursorsWhoseArtCoversThePointerLetEveryPressThrough) {
    auto& board = start(BoardSettings::ansNDraw(), {.cursorsCoverTheirPoints = true});
    click(kBrushBtn);
    // Counted after the click, since choosing the brush already leaves a stroke opened at the
    // button.
    const std::size_t before = strokes().size();
    press({300, 300});
    move({350, 320});
    release({350, 320});
    EXPECT_GT(strokes().size(), before) << "the pen under its own cursor draws";
    // The pen cursor is under the pointer here. If it took the press itself, the button would not
    // hear it and the tool would stay the brush.
    press(kEraserBtn);
    EXPECT_EQ(board.nowTool(), Tool::Eraser) << "a tool button under the pen cursor answers";
    release(kEraserBtn);
    click(kBrushBtn);
    EXPECT_EQ(board.nowTool(), Tool::Brush) << "and one under the eraser cursor";
}

TEST_F(ToolsetTest, EraserButtonPressedTwiceRestartsTheEraserWithOneGestureHandler) {
    auto& board = start(BoardSettings::ansNDraw());
    click(kEraserBtn);
    board.steps.clear();
    // Another spot on the same button. Its different height shows that the cursor was placed anew
    // and did not just stay where the first click left it.
    press({40, 110});
    EXPECT_EQ(board.steps, (std::vector<std::string>{"stop eraser", "start eraser"}));
    EXPECT_EQ(child("eraserCursor")->y(), 110) << "started again at the second press";
    // Had the first start's handler stayed on, this one press would have made two rectangles.
    EXPECT_EQ(rectangles().size(), 1u) << "one handler, one rectangle";
    release({40, 110});
}

TEST_F(ToolsetTest, PressOnTheBrushButtonWhileTheBrushIsOnSwitchesNothing) {
    auto& board = start();
    click(kBrushBtn);
    ColorPen* pen = board.currentPen();
    board.steps.clear();
    click(kBrushBtn);
    // Unlike the eraser, the brush is not restarted by its own button, so the pen and its settings
    // are kept.
    EXPECT_TRUE(board.steps.empty());
    EXPECT_EQ(board.currentPen(), pen);
}

TEST_F(ToolsetTest, StickerSourcePressWithTheBrushOnOpensNoStroke) {
    auto& board = start();
    click(kBrushBtn);
    const std::size_t before = strokes().size();
    // Pressing the source ends the brush while the press is still on its way up, so the pen is
    // gone before it could open a stroke.
    press(kPhoto);
    EXPECT_EQ(board.nowTool(), Tool::Mouse);
    EXPECT_EQ(strokes().size(), before) << "the pen's press listener went before the press reached the stage";
    EXPECT_FALSE(child("penCursor")->visible());
    release(kPhoto);
}

TEST_F(ToolsetTest, MagnifierButtonTurnsTheModeOnAndOffInTurnAndAnyToolEndsIt) {
    auto& board = start();
    click(kMagBtn);
    EXPECT_TRUE(board.magnifier);
    click(kMagBtn);
    EXPECT_FALSE(board.magnifier);
    // The tool value alone does not tell whether the magnifier is on: it is Mag after the first
    // click and after the second.
    EXPECT_EQ(board.nowTool(), Tool::Mag) << "the tool value stays";
    click(kMagBtn);
    EXPECT_TRUE(board.magnifier);
    // The mode is on at this point, so it is the change of tool that ends it, not another turn of
    // the button.
    click(kBrushBtn);
    EXPECT_FALSE(board.magnifier);
}

TEST(Toolset, PaletteBoxNamesGiveTheirColours) {
    struct Row {
        BoardSettings settings;
        const char* box;
        unsigned colour;
    };
    // The same name can give different colours: cBox_11 is 0x008740 on one board and 0x00FF40 on
    // the others. 27 still has a colour, while 0, 28 and names without a number give black.
    const Row rows[] = {
        {BoardSettings::drawBoard(), "cBox_1", 0x804040}, {BoardSettings::drawBoard(), "cBox_11", 0x008740},
        {BoardSettings::drawMain(), "cBox_11", 0x00FF40}, {BoardSettings::ansNDraw(), "cBox_11", 0x00FF40},
        {BoardSettings::ansNDraw(), "cBox_27", 0x8000FF}, {BoardSettings::ansNDraw(), "cBox_0", 0x000000},
        {BoardSettings::ansNDraw(), "cBox_28", 0x000000}, {BoardSettings::ansNDraw(), "cBox_x", 0x000000},
        {BoardSettings::ansNDraw(), "cBox_", 0x000000},
    };
    for (const auto& row : rows) {
        DrawingPage p;
        auto& board = p.start(row.settings);
        // None of the expected colours is this starting red, so each row passes only if the click
        // really changed it.
        EXPECT_EQ(board.nowColor(), 0xFF0000u);
        // The place in the list, not the number in the name, finds the box on the page: cBox_2,
        // for instance, is at index 7.
        const auto i =
            static_cast<std::size_t>(std::find(kBoxes.begin(), kBoxes.end(), row.box) - kBoxes.begin());
        p.click(boxCentre(i));
        EXPECT_EQ(board.nowColor(), row.colour) << row.box;
        EXPECT_EQ(swatchColour(*p.child("penCursor")), row.colour) << "the swatch, " << row.box;
        p.click(kPaletteGap);
        EXPECT_EQ(board.nowColor(), row.colour) << "a release on the palette's own artwork changes nothing";
    }
}

TEST_F(ToolsetTest, ColourPickedWhileTheEraserIsOnGoesToTheNextPenOnly) {
    auto& board = start();
    click(kBrushBtn);
    ColorPen* oldPen = board.currentPen();
    click(kEraserBtn);
    // A click without a move between press and release: the press opens an eraser gesture, whose
    // rectangle, not yet drawn, takes no part in the release on the box.
    press(boxCentre(0));  // cBox_1
    h.player().pointerUp(boxCentre(0).x, boxCentre(0).y);
    EXPECT_EQ(swatchColour(*child("penCursor")), 0x804040u);
    // Read while this is still the board's pen. Once the brush is chosen again the pointer is only
    // compared, not followed.
    EXPECT_EQ(oldPen->drawColor(), 0xFF0000u) << "the last pen is left as it was";
    click(kBrushBtn);
    EXPECT_NE(board.currentPen(), oldPen);
    // The pick was remembered by the board and reaches the pen when it is made.
    EXPECT_EQ(board.currentPen()->drawColor(), 0x804040u);
    // With the brush on there is a pen in use, so the colour reaches it at once, without choosing
    // the tool again.
    click(boxCentre(7));  // cBox_2, with the brush on: the pen is restyled
    EXPECT_EQ(board.currentPen()->drawColor(), 0xFF0000u);
}

TEST(Toolset, ClearingRemovesPlacedObjectsOnlyFromEachBoardsSurfaces) {
    // The page gets a stroke, a sticker and an eraser rectangle of a gesture under way; the print area a
    // stroke, a sticker and an author's clip whose name only begins like a stroke's.
    struct Row {
        const char* board;
        BoardSettings settings;
        // Names in the order of the children, as left() returns them.
        std::vector<std::string> leftOnPage, leftInArea;
        int clearTraces;
    };
    // The first board clears only the print area, the second both surfaces, the third only the
    // page. The rectangle 1immage5 stays on each page and dmcx in each area: a stroke is known by
    // its whole name, a sticker by a number after immage.
    const Row rows[] = {
        {"drawing board", BoardSettings::drawBoard(), {"dmc", "immage7", "1immage5"}, {"dmcx"}, 0},
        {"drawing over a photo", BoardSettings::drawMain(), {"1immage5"}, {"dmcx"}, 1},
        {"answer-and-draw", BoardSettings::ansNDraw(), {"1immage5"}, {"dmc", "immage8", "dmcx"}, 0},
    };
    // Only these names are looked for, so the author's own children do not turn up in the lists.
    const std::vector<std::string> added = {"dmc", "immage7", "immage8", "1immage5", "dmcx"};
    auto left = [&](const rt::DisplayObjectContainer& c) {
        std::vector<std::string> found;
        for (const auto& ch : c.children())
            if (std::find(added.begin(), added.end(), ch->name()) != added.end()) found.push_back(ch->name());
        return found;
    };
    for (const auto& row : rows) {
        DrawingPage p;
        p.start(row.settings);
        auto printArea = p.area();
        // Counted before the test adds its three, so that the total after clearing shows whether
        // an author's child went with them.
        const int authorChildren = p.page->numChildren();
        for (const char* n : {"dmc", "immage7", "1immage5"})
            p.page->addChild(testsupport::box(n, 300, 300, 9, 9));
        for (const char* n : {"dmc", "immage8", "dmcx"}) printArea->addChild(testsupport::box(n, 9, 9, 9, 9));
        p.click(kClearBtn);
        EXPECT_EQ(left(*p.page), row.leftOnPage) << row.board;
        EXPECT_EQ(left(*printArea), row.leftInArea) << row.board;
        EXPECT_EQ(p.page->numChildren(), authorChildren + static_cast<int>(row.leftOnPage.size()))
            << row.board << ": every author-placed child stays";
        EXPECT_EQ(p.traced("clear"), row.clearTraces) << row.board;
        // The second clear must find nothing more to remove, so both totals together have to stay
        // the same.
        const int before = p.page->numChildren() + printArea->numChildren();
        p.click(kClearBtn);
        EXPECT_EQ(p.page->numChildren() + printArea->numChildren(), before)
            << row.board << ": again, nothing";
    }
}

TEST_F(ToolsetTest, EndedBoardIsCalledNoMoreAndAnUnloadedPageLeavesNothingOnTheStage) {
    auto& board = start();
    click(kBrushBtn);
    press({300, 300});
    move({320, 300});
    // Closed between press and release, so the board has to drop a gesture under way as well as
    // its standing listeners.
    board.close();
    EXPECT_FALSE(h.stage().hasEventListener(rt::ev::mouseMove)) << "the pen's listeners went with the board";
    move({340, 300});
    release({340, 300});
    click(kEraserBtn);
    // The tool value is left as it was at the end, Brush, and the eraser button does not change
    // it.
    EXPECT_EQ(board.nowTool(), Tool::Brush) << "its buttons no longer switch";
    EXPECT_TRUE(rectangles().empty());

    // A second page and board, left mid-gesture when the page movie goes.
    loader->unloadAndStop();
    // From here on the test works with the second page; the reference taken above belongs to the
    // first board and is not used again.
    start();
    click(kBrushBtn);
    press({300, 300});
    move({310, 300});
    click(kEraserBtn);
    press({400, 400});
    move({420, 420});
    // Shows that the listener is there before the unload, without which its absence afterwards
    // would prove nothing.
    EXPECT_TRUE(h.stage().hasEventListener(rt::ev::mouseMove));
    loader->unloadAndStop();
    EXPECT_FALSE(h.stage().hasEventListener(rt::ev::mouseMove)) << "the page's domain took the gesture's";
    EXPECT_FALSE(h.stage().hasEventListener(rt::ev::mouseUp));
    // The eraser cursor was being dragged, and a drag target left behind would keep an object of
    // the unloaded page in use.
    EXPECT_EQ(h.player().dragTarget(), nullptr);
    // There is nothing to compare after this: moves and a release sent to the stage once the page
    // has gone just have to pass without reaching a handler.
    move({500, 500});
    release({500, 500});
}
