// The drawing board as a pupil uses it: the brush-size panel, the bucket, stickers, printing, the music and
// the explanation with the application going away and back, and the board's end.
#include "drawing/DrawBoard.h"

#include "BoardPage.h"
#include "drawing/ColorPen.h"
#include "rt/PrintJob.h"
#include "rt/Stage.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using namespace boardtest;
using textbook::DrawBoard;
using Tool = textbook::DrawTools::Tool;

namespace {

// Adds to the board page fixture the gestures that several tests share, each one played as a
// press, moves and a release on the page rather than set on the board directly. A test first calls
// start(), since the knob, the panel and the sticker sources belong to the page it builds.
class DrawBoardTest : public BoardPageTest {
  protected:
    // The factory is static and outlives the test, so a fake print backend installed by one test
    // would otherwise serve the next. This runs also when an ASSERT ends a test early.
    void TearDown() override { rt::PrintJob::setBackendFactory(nullptr); }

    // Presses the knob where it stands, drags it towards `x` (in the panel) and releases it over itself.
    void dragKnob(double x) {
        // Read before the press, because the knob moves with the pointer afterwards. Calls can
        // therefore follow one another, each starting where the last drag left the knob.
        const double from = knob()->x();
        move(knobAt(from));
        press(knobAt(from));
        move(knobAt(x));
        // Past an end of the track the knob stops: the pointer comes back onto it.
        const double over = x > 90 ? 93 : x < 1.5 ? -1.5 : x;
        // For x 300 the knob stops at 90 and the pointer returns to 93, for x -80 it stops at 1.5
        // and the pointer returns to -1.5. Both points lie beyond the track's end yet over the
        // knob, so the knob doesn't move and the release lands on it.
        move(knobAt(over));
        release(knobAt(over));
    }
    std::shared_ptr<rt::DisplayObject> knob() {
        return child<rt::DisplayObjectContainer>("brush_mc")->getChildByName("btn_bSize");
    }
    // A sticker of source `source` dragged onto the page and dropped at `at`.
    void dropSticker(rt::Point source, rt::Point at) {
        // The press on the source already makes the sticker, the move carries it and the release
        // decides whether it stays. A caller has to look at placed() to learn the outcome.
        press(source);
        move(at);
        release(at);
    }
};

TEST_F(DrawBoardTest, KnobPositionsGiveTheBrushSizesOfTheNextStrokes) {
    auto& board = start();
    tap(kBrushBtn);
    auto panel = child("brush_mc");
    EXPECT_TRUE(panel->visible()) << "choosing the brush shows the size panel";

    struct Row {
        double x;
        int size;
    };
    // The first three rows are a middle position and the two ends. The last two overshoot the ends
    // and must give the same sizes as the ends themselves, 28 and 3.
    for (Row row : {Row{45.5, 15}, Row{90, 28}, Row{1.5, 3}, Row{300, 28}, Row{-80, 3}}) {
        dragKnob(row.x);
        EXPECT_NEAR(knob()->x(), std::clamp(row.x, 1.5, 90.0), 1e-9) << "the knob stays on its track";
        EXPECT_EQ(knob()->y(), 44.15);
        EXPECT_EQ(board.brushSize(), row.size) << "knob at " << row.x;
        EXPECT_EQ(board.currentPen()->drawSize(), row.size) << "the pen is restyled at once";
    }

    // A press on the track moves the knob there, unbounded, and sets the size without a drag.
    click(trackAt(0));
    // 0 lies left of 1.5, the lowest place a drag can reach, so it shows that the drag's limits
    // don't apply to a press on the track.
    EXPECT_EQ(knob()->x(), 0);
    EXPECT_EQ(board.brushSize(), 2);
    EXPECT_EQ(h.player().dragTarget(), nullptr);

    // A stroke drawn now hides the panel and is drawn 2 wide.
    drag({300, 300}, {{350, 300}, {400, 300}});
    EXPECT_FALSE(panel->visible()) << "the first stroke move hides the panel";
    ASSERT_FALSE(strokes().empty());
    // The line runs from x 300 to 400, and its thickness of 2 adds 1 at each end, hence 102.
    EXPECT_EQ(strokes().back()->width(), 100 + 2) << "a line 2 wide";
}

TEST_F(DrawBoardTest, ATrackReachingLeftOfItsOriginGivesAHairlineNotANegativeWidth) {
    // The track is made to begin at -60 so that a press at -55 hits it. That far left the computed
    // size is negative, and the board has to stop at 0 before handing the size to the pen.
    auto& board = start({.trackFrom = -60});
    tap(kBrushBtn);
    click(trackAt(-55));
    EXPECT_EQ(knob()->x(), -55);
    EXPECT_EQ(board.brushSize(), 0) << "the formula gives -12";
    EXPECT_EQ(board.currentPen()->drawSize(), 0);
}

TEST_F(DrawBoardTest, AReleaseAwayFromTheKnobEndsItsDragWhereTheKnobStands) {
    auto& board = start();
    tap(kBrushBtn);
    move(knobAt(1.5));
    press(knobAt(1.5));
    move(knobAt(45.5));
    // Only y leaves the knob: x stays at 45.5, so the expected size is still 15. The release
    // reaches something other than the knob, and the drag must end all the same.
    release({knobAt(45.5).x, 580});  // below the panel
    EXPECT_EQ(board.brushSize(), 15) << "the size where the knob was let go";
    // A drag still running would take the knob to 90 here.
    move({knobAt(90).x, 580});
    EXPECT_EQ(knob()->x(), 45.5) << "the knob no longer follows the pointer";
    EXPECT_FALSE(h.player().dragTarget());
}

TEST_F(DrawBoardTest, TheKnobAndTheTrackWorkOnAPageWithoutAPen) {
    // Without the pen cursor currentPen() is null, so the size must be kept by the board itself
    // and both ways of setting it must do without a pen to restyle.
    auto& board = start({.penCursor = false});
    tap(kBrushBtn);
    EXPECT_EQ(board.nowTool(), Tool::Brush);
    EXPECT_EQ(board.currentPen(), nullptr);
    EXPECT_TRUE(child("brush_mc")->visible());
    dragKnob(45.5);
    EXPECT_EQ(board.brushSize(), 15);
    click(trackAt(60));
    EXPECT_EQ(board.brushSize(), 19);
}

TEST_F(DrawBoardTest, BrushButtonWhileTheBrushIsOnTogglesThePanel) {
    start();
    tap(kBrushBtn);
    auto panel = child("brush_mc");
    // With the brush already on, the same button only flips the panel: this tap hides it and the
    // next shows it.
    tap(kBrushBtn);
    EXPECT_FALSE(panel->visible());
    tap(kBrushBtn);
    EXPECT_TRUE(panel->visible()) << "shown again, and again closed by drawing";
    drag({300, 300}, {{320, 300}});
    EXPECT_FALSE(panel->visible());
    tap(kBrushBtn);
    click(kEraserBtn);
    EXPECT_FALSE(panel->visible()) << "ending the brush hides the panel";
}

// The stroke, the shape and the sticker lie apart from each other, so each click meets one object
// and one pixel tells its colour. The sticker's green, 00AA00, differs from the box's 00FF00, so a
// tint on it would be seen.
TEST_F(DrawBoardTest, BucketTintsAStrokeAndAShapesFillButNotASticker) {
    auto& board = start();
    tap(kBrushBtn);
    drag({300, 300}, {{400, 300}});
    ASSERT_EQ(rgbAt({350, 300}), 0xFF0000u);
    drawFigure(0, {450, 200}, {550, 280});
    dropSticker(kPhoto1, {300, 420});
    // The shape and the sticker count as placed; the stroke is found through strokes() instead.
    ASSERT_EQ(placed().size(), 2u);
    ASSERT_EQ(rgbAt({300, 420}), 0x00AA00u);

    click(box(1));  // green
    click(kBucketBtn);
    EXPECT_EQ(board.nowTool(), Tool::Bucket);
    const std::size_t mark = traceMark();
    click({350, 300});
    EXPECT_EQ(tracesFrom(mark).front(), "dmc");
    EXPECT_EQ(rgbAt({350, 300}), 0x00FF00u);
    click({500, 240});
    EXPECT_EQ(rgbAt({500, 240}), 0x00FF00u) << "the fill takes the colour";
    // The figure's left edge is at x 450, so the pixel at 449 belongs to its outline and not to
    // the fill.
    EXPECT_EQ(rgbAt({449, 240}), 0x000000u) << "the outline stays black";
    click({300, 420});
    EXPECT_EQ(rgbAt({300, 420}), 0x00AA00u) << "a sticker has no fill layer and stays as it is";

    click(box(2));  // blue
    click({350, 300});
    // Blue must come out pure: a tint worked out from the green already there would give a
    // mixture.
    EXPECT_EQ(rgbAt({350, 300}), 0x0080FFu) << "a second tint replaces the first";
    EXPECT_EQ(rgbAt({500, 240}), 0x00FF00u) << "each tint is the object's own";
}

TEST_F(DrawBoardTest, StickersComeFromTheirSourcesAndStayOnlyWhollyInsideThePrintArea) {
    auto& board = start();
    tap(kBrushBtn);
    // This source has no sticker to make. The press still ends the brush and writes one message,
    // and the release that follows must find nothing to drop.
    press(kPhoto2);
    EXPECT_EQ(board.nowTool(), Tool::Mouse) << "the tool ends also when the sticker is missing";
    EXPECT_EQ(traced(noPasteWithout("sticker2")), 1);
    release(kPhoto2);
    EXPECT_TRUE(placed().empty());

    dropSticker(kPhoto123, {400, 300});
    ASSERT_EQ(placed().size(), 1u);
    EXPECT_EQ(placed()[0]->width(), 60) << "photo123 makes sticker12";
    const std::size_t mark = traceMark();
    dropSticker(kPhoto1, {400, 300});
    // The whole list is compared, so a missing, added or reordered line fails.
    EXPECT_EQ(tracesFrom(mark), (std::vector<std::string>{kToolStopped, "!!!", "300", "600"}));

    struct Row {
        double pageX;
        bool stays;
    };
    // sticker1 is 40 wide, its registration point in its middle; the print area starts at x 100.
    for (Row row : {Row{120, true}, Row{119, false}, Row{680, true}, Row{681, false}, Row{100, false}}) {
        // Stickers kept by earlier rows remain on the board, so each row is judged by the change
        // in the count.
        const std::size_t before = placed().size();
        dropSticker(kPhoto1, {row.pageX, 300});
        EXPECT_EQ(placed().size(), before + (row.stays ? 1 : 0)) << "dropped at x " << row.pageX;
    }
}

TEST_F(DrawBoardTest, AKeptStickerIsDraggedAgainInThePointerToolOnlyWithinItsBounds) {
    start();
    dropSticker(kPhoto1, {400, 300});
    auto sticker = placed().back();
    const std::size_t mark = traceMark();
    drag({400, 300}, {{0, 0}});
    EXPECT_EQ(tracesFrom(mark).front(), "!!!");
    EXPECT_EQ(sticker->x(), 20 + 5) << "half its width and 5 from the print area's left";
    EXPECT_EQ(sticker->y(), 20);
    // The sticker now stands at 25, 20 in the print area, which begins at 100, 100 on the page, so
    // its middle is grabbed at 125, 120. The far limits come to 25 + 555 = 580 and 20 + 355 = 375.
    drag({125, 120}, {{790, 590}});
    EXPECT_EQ(sticker->x(), 25 + 600 - 40 - 5);
    EXPECT_EQ(sticker->y(), 20 + 400 - 40 - 5);
    EXPECT_EQ(area()->getChildIndex(sticker.get()), area()->numChildren() - 1);

    tap(kBrushBtn);
    const rt::Point at = area()->localToGlobal({sticker->x(), sticker->y()});
    const int before = traced("!!!");
    // Moving 50 up and left would stay within the sticker's bounds, so if it stands still the
    // cause is the brush and not a limit.
    drag(at, {{at.x - 50, at.y - 50}});
    EXPECT_EQ(traced("!!!"), before + 1) << "written at every press, whatever the tool";
    EXPECT_EQ(sticker->x(), 580) << "the brush does not move it";
}

TEST_F(DrawBoardTest, PrintingPrintsTheBoardWithoutShapesCrossingTheDrawingAreaThenClearsIt) {
    // Installed before the board is started, so that the job goes to the fake backend, whose log
    // keeps the pages as pixels.
    auto log = rt::FakePrintBackend::install();
    auto& board = start();
    click(box(2));  // blue
    drawFigure(0, {200, 200}, {300, 260});
    drawFigure(0, {600, 400}, {660, 470});
    // A second rectangle pushed over the drawing area's right edge by dragging it.
    click(kMouseBtn);
    drag({630, 430}, {{800, 440}});
    // Unlike a shape drawn across the edge, one dragged over it stays on the board, so it is left
    // for the print to take out.
    ASSERT_EQ(placed().size(), 2u);
    // A sticker wholly inside the drawing area, close to its top-left corner.
    dropSticker(kPhoto1, {150, 150});
    tap(kBrushBtn);
    drag({300, 350}, {{400, 350}});
    const std::size_t mark = traceMark();

    click(kPrintBtn);
    EXPECT_EQ(board.nowTool(), Tool::Mouse);
    ASSERT_EQ(log->jobs.size(), 1u);
    ASSERT_TRUE(log->jobs[0].sent);
    ASSERT_EQ(log->jobs[0].pages.size(), 1u);
    const auto& page = log->jobs[0].pages[0];
    // The print area at 0.9 (600 units on 540 points), from the page's corner.
    auto at = [&](rt::Point p) {
        // The page point 250, 230 is 150, 130 in the print area and becomes pixel 135, 117.
        return page.pixel(static_cast<int>((p.x - 100) * 0.9), static_cast<int>((p.y - 100) * 0.9));
    };
    EXPECT_EQ(at({250, 230}), (rt::Rgba{0, 0x80, 0xFF, 0xFF})) << "the shape inside is printed";
    EXPECT_EQ(at({350, 350}), (rt::Rgba{0, 0x80, 0xFF, 0xFF})) << "so is the stroke";
    EXPECT_EQ(at({660, 400}), (rt::Rgba{0xFF, 0xFF, 0xFF, 0xFF})) << "the shape over the edge is not";
    EXPECT_EQ(at({150, 150}), (rt::Rgba{0, 0xAA, 0, 0xFF})) << "the sticker near the area's corner is printed";
    EXPECT_TRUE(placed().empty()) << "the board is empty after the print";
    EXPECT_TRUE(strokes().empty());
    const auto lines = tracesFrom(mark);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), kToolStopped), 2)
        << "the brush, then the pointer tool once more";
}

TEST_F(DrawBoardTest, ACancelledOrFailedPrintKeepsTheBoard) {
    struct Row {
        rt::FakePrintScript script;
        bool pageAdded;
        const char* trace;
    };
    // In the first row the job never starts, so no page is added and no message is checked. In the
    // second the page is added but sending fails, which is also traced.
    for (const Row& row : {Row{{.startResult = false}, false, nullptr},
                           Row{{.sendResult = false}, true, "print not sent: the board is kept"}}) {
        // Each row gets a page of its own, so that strokes and shapes of the row before can't
        // count in this one.
        BoardPage b;
        auto log = rt::FakePrintBackend::install(row.script);
        auto& board = b.start();
        b.drawFigure(0, {200, 200}, {300, 260});
        b.drawFigure(1, {660, 300}, {660, 250});  // a pentagon over the drawing area's right edge
        b.tap(kBrushBtn);
        b.drag({300, 350}, {{400, 350}});
        ASSERT_EQ(b.placed().size(), 1u) << "the limit test dropped the pentagon at once";
        b.click(kMouseBtn);
        b.drag({250, 230}, {{700, 480}});  // the rectangle dragged over the edge
        // A copy of the child list, taken with the rectangle already over the edge. Comparing it
        // later checks the order as well, so a shape taken out for the print must return to its
        // old depth.
        const auto before = b.area()->children();

        b.click(kPrintBtn);
        EXPECT_EQ(board.nowTool(), Tool::Mouse);
        ASSERT_EQ(log->jobs.size(), 1u);
        EXPECT_EQ(log->jobs[0].pages.size(), row.pageAdded ? 1u : 0u);
        EXPECT_EQ(b.area()->children(), before) << "every stroke and shape is kept, in its place";
        if (row.trace) {
            EXPECT_EQ(b.traced(row.trace), 1);
        }
    }
}

TEST_F(DrawBoardTest, MusicLoopsAndPausesWithTheExplanationWhileTheApplicationIsAway) {
    auto& board = start();
    const auto& music = board.music();
    const auto& explanation = board.explanation();
    ASSERT_TRUE(music.channel());
    ASSERT_TRUE(explanation.isPlaying());
    h.advance(300);
    h.player().deactivate();
    EXPECT_NEAR(music.pausedPosition(), 300, 1);
    EXPECT_NEAR(explanation.pausedPosition(), 300, 1);
    h.advance(5000);
    EXPECT_TRUE(explanation.isPlaying()) << "nothing ends while away";
    h.player().activate();
    EXPECT_NEAR(music.channel()->position(), 300, 1);
    EXPECT_NEAR(explanation.channel()->position(), 300, 1);

    // Both sounds resume at 300. The music reaches its end at 600 after 300 of these 400, which
    // leaves about 100 in the new round; the wide tolerance allows for when the restart happens.
    h.advance(400);  // the music ends at 600 and starts again
    h.turn();
    EXPECT_NEAR(music.channel()->position(), 100, 40) << "looping from its start";
    h.advance(400);
    h.turn();
    EXPECT_FALSE(explanation.isPlaying()) << "the explanation played once, to its end";
    EXPECT_TRUE(music.channel()->position() > 0);

    // Going away and back again must resume only what was interrupted, so the finished explanation
    // must not start over.
    h.player().deactivate();
    h.player().activate();
    EXPECT_FALSE(explanation.isPlaying()) << "an ended explanation is left alone";
    h.advance(1000);
    h.turn();
    EXPECT_TRUE(music.channel()->position() > 0) << "the music keeps looping";
}

TEST_F(DrawBoardTest, SteppingWithTheBrushOnWritesTheKindLabelAlone) {
    start();
    tap(kBrushBtn);
    click(kDownBtn);
    EXPECT_EQ(traced(opensPageKindLabel("content11")), 1) << "nothing after the label: no tool is carried";
}

TEST_F(DrawBoardTest, NoExplanationMeansNoMusic) {
    // The music depends on the explanation: when that sound is missing one message is written and
    // neither of the two plays.
    auto& board = start({.explain = false});
    EXPECT_EQ(traced(noPlayWithout("sound_explain")), 1);
    EXPECT_FALSE(board.music().channel());
    EXPECT_FALSE(board.explanation().isPlaying());
}

// Three endings, each on a page of its own: a page with parts left out, the magnifier in use, and
// a shape half drawn.
TEST_F(DrawBoardTest, TheBoardEndsWithItsPageMidGestureInMagnifierModeAndOnASparsePage) {
    {
        BoardPage b;
        b.start({.sparse = true});
        b.loader->unloadAndStop();
        EXPECT_EQ(b.loader->content(), nullptr) << "the sparse page's teardown ran to its end";
    }
    {
        BoardPage b;
        b.start();
        b.click(kMagBtn);
        // Makes sure the magnifier has really hidden the pointer, or the check after the unload
        // would prove nothing.
        ASSERT_FALSE(b.h.player().pointerShown());
        b.loader->unloadAndStop();
        EXPECT_TRUE(b.h.player().pointerShown());
        EXPECT_EQ(b.h.player().dragTarget(), nullptr) << "the glass stopped";
    }
    start();
    tap(kBrushBtn);
    click(kShapeBtn);
    press({300, 300});
    move({320, 320});  // a shape gesture under way
    loader->unloadAndStop();
    // The pointer and the clock go on after the page has ended, so a listener or timer left behind
    // by the unfinished gesture would run here.
    move({340, 340});
    release({340, 340});
    h.advance(2000);
    EXPECT_EQ(h.player().dragTarget(), nullptr);
}

}  // namespace
