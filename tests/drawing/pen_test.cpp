// The pen: strokes drawn while the tip is over the drawing area, cut where it leaves and reopened where it
// comes back; the press that chose the brush; stopping presses; the drawing flag; the style of new strokes;
// the rendered stroke.
#include "drawing/ColorPen.h"

#include "DrawingPage.h"
#include "rt/Sprite.h"
#include "rt/Stage.h"
#include "runtime/render/PixelCheck.h"

using namespace drawingtest;
using textbook::BoardSettings;
using textbook::ColorPen;

namespace {

// The points of a stroke's path (where it starts and each segment's end); empty when nothing was drawn.
std::vector<std::pair<double, double>> pathOf(const rt::DisplayObject& stroke) {
    std::vector<std::pair<double, double>> points;
    // A reference cast throws if the object is no Sprite, so a wrong object ends the test instead
    // of passing as an empty path.
    const auto& sprite = dynamic_cast<const rt::Sprite&>(stroke);
    for (const auto& item : sprite.graphics().items())
        for (std::size_t i = 0; i < item.path.size(); ++i) {
            // A move followed directly by another move draws nothing, so just the last counts:
            // move A, move B, line C gives B, C. The size check keeps the look ahead inside the
            // path.
            const bool movedAgain = i + 1 < item.path.size() && item.path[i].kind == rt::PathSegment::Move &&
                                    item.path[i + 1].kind == rt::PathSegment::Move;
            if (!movedAgain) points.emplace_back(item.path[i].to.x, item.path[i].to.y);
        }
    return points;
}
using Path = std::vector<std::pair<double, double>>;

class PenTest : public DrawingPageTest {
  protected:
    // A pen made on the page as a board makes it, outside any press.
    ColorPen& makePen(double size = 5, unsigned color = 0xFF0000) {
        // Has to come first: the cursor, the page and the hit area passed to the pen below are
        // taken from the started page.
        start();
        pen = std::make_unique<ColorPen>(
            child("penCursor"),
            std::static_pointer_cast<rt::DisplayObjectContainer>(page->shared_from_this()), child("hitMc"));
        pen->setDrawStyle(color, 1, size, "dmc");
        return *pen;
    }
    // Being a member of the derived class, the pen is destroyed before the base fixture's page and
    // stage, which it works on.
    std::unique_ptr<ColorPen> pen;
};

}  // namespace

TEST_F(PenTest, StrokeIsCutWhereTheTipLeavesTheAreaAndReopenedWhereItComesBack) {
    makePen();
    press({300, 300});
    move({320, 300});
    move({320, 300});  // the same point adds nothing
    move({340, 310});
    // The segment from 340,310 to this point is not drawn at all, not even up to the edge. The
    // next move is outside too and changes nothing.
    move({650, 310});  // out: the stroke ends at the last point inside
    move({660, 320});
    move({580, 320});  // back in: a new stroke starts here
    move({560, 330});
    move({560, 500});  // out again
    // The first point inside becomes the start of the third stroke, with no line from 560,500,
    // where the tip was outside.
    move({400, 440});
    move({380, 440});
    release({380, 440});
    move({300, 300});  // released: nothing more is drawn

    auto s = strokes();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(pathOf(*s[0]), (Path{{300, 300}, {320, 300}, {340, 310}}));
    EXPECT_EQ(pathOf(*s[1]), (Path{{580, 320}, {560, 330}}));
    EXPECT_EQ(pathOf(*s[2]), (Path{{400, 440}, {380, 440}}));
    const auto& item = dynamic_cast<rt::Sprite&>(*s[0]).graphics().items().front();
    EXPECT_EQ(item.thickness, 5);
    EXPECT_EQ(item.color, 0xFF0000u);
    EXPECT_FALSE(pen->isDrawing());
    // A new stroke goes in under the cursor instead of on top of the page, so the last stroke's
    // index is exactly one less than the cursor's.
    EXPECT_EQ(page->getChildIndex(s[2].get()) + 1, page->getChildIndex(child("penCursor").get()))
        << "strokes lie just below the pen cursor, which stays above them";
    EXPECT_EQ(child("penCursor")->x(), 300) << "the cursor is on the pointer";
}

TEST_F(PenTest, PressOnTheBrushButtonIsHeardByThePenItMakes) {
    auto& board = start();
    // The pen is made while this press is being handled at the button. The press then goes on up
    // to the stage, where the new pen already listens, so the same press begins a gesture.
    press(kBrushBtn);
    ASSERT_NE(board.currentPen(), nullptr);
    EXPECT_TRUE(board.currentPen()->isDrawing()) << "the gesture is under way from the choosing press";
    ASSERT_EQ(strokes().size(), 1u);
    EXPECT_EQ(pathOf(*strokes()[0]), Path{}) << "a stroke opened at the button, with only its start";
    move({60, 60});  // still outside: that stroke is closed empty
    // The tip enters the area here, which opens the second stroke; nothing joins it to the button.
    move({300, 300});
    move({330, 300});
    release({330, 300});
    auto s = strokes();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(pathOf(*s[0]), Path{});
    EXPECT_EQ(pathOf(*s[1]), (Path{{300, 300}, {330, 300}})) << "drawn from the point of entry";
}

TEST_F(PenTest, StopPenStopsPressesOnlyAndAGestureUnderWayGoesOn) {
    auto& p = makePen();
    press({300, 300});
    // Called between press and release on purpose: the handlers for moves and the release must
    // outlast it, or the stroke would stop at 300,300.
    p.stopPen(true);
    move({320, 300});
    release({320, 300});
    ASSERT_EQ(strokes().size(), 1u) << "the gesture begun before goes on to its release";
    EXPECT_EQ(pathOf(*strokes()[0]), (Path{{300, 300}, {320, 300}}));

    press({400, 300});
    move({420, 300});
    release({420, 300});
    EXPECT_EQ(strokes().size(), 1u) << "a press starts nothing";
    EXPECT_EQ(child("penCursor")->x(), 420) << "while the cursor still follows the pointer";

    p.stopPen(false);
    // If the press handler were added twice, the next press would open two strokes and the count
    // below would be 3, not 2.
    p.stopPen(false);  // adding it twice is adding it once
    press({400, 300});
    move({420, 300});
    release({420, 300});
    ASSERT_EQ(strokes().size(), 2u);
    EXPECT_EQ(pathOf(*strokes()[1]), (Path{{400, 300}, {420, 300}}));
}

TEST_F(PenTest, ClearedDrawingFlagKeepsTheStrokeOpenForTheNextPress) {
    auto& p = makePen();
    int brushDowns = 0;
    page->addEventListener("onBrushDown", [&](rt::Event&) { ++brushDowns; });
    move({250, 250});
    EXPECT_EQ(brushDowns, 0) << "no gesture, no event";
    press({300, 300});
    move({320, 300});
    EXPECT_EQ(brushDowns, 1);
    // Clears the flag without a release, so nothing closes the stroke; its last point stays
    // 320,300.
    p.setIsDrawing(false);
    move({340, 300});
    EXPECT_EQ(brushDowns, 1) << "moves draw and dispatch nothing";
    release({340, 300});
    // Drawing resumes, but as a stroke is still open no second one is made, and the press adds no
    // point: 500,400 is missing from the path below.
    press({500, 400});
    move({510, 400});
    release({510, 400});
    ASSERT_EQ(strokes().size(), 1u);
    EXPECT_EQ(pathOf(*strokes()[0]), (Path{{300, 300}, {320, 300}, {510, 400}}))
        << "the next segment joins the last point drawn to the first move inside";
}

TEST_F(PenTest, NewStyleGoesToNewStrokesOnlyAndAWidthBelowZeroIsAHairline) {
    auto& p = makePen(5, 0xFF0000);
    press({300, 300});
    move({320, 300});
    // Changed in the middle of a stroke. The segment that follows still belongs to the open one,
    // and the width of -4 is raised to 0 for later strokes.
    p.setDrawStyle(0x0000FF, 1, -4, "dmc");
    move({340, 300});
    release({340, 300});
    press({300, 400});
    move({320, 400});
    release({320, 400});
    auto s = strokes();
    ASSERT_EQ(s.size(), 2u);
    const auto& first = dynamic_cast<rt::Sprite&>(*s[0]).graphics().items().front();
    const auto& second = dynamic_cast<rt::Sprite&>(*s[1]).graphics().items().front();
    EXPECT_EQ(first.color, 0xFF0000u) << "the open stroke keeps its style";
    EXPECT_EQ(first.thickness, 5);
    EXPECT_EQ(second.color, 0x0000FFu);
    EXPECT_EQ(second.thickness, 0);
    EXPECT_EQ(p.drawSize(), 0);
}

TEST_F(PenTest, RemovedPenNeitherMovesItsCursorNorDraws) {
    auto& p = makePen();
    p.removePen();
    press({300, 300});
    move({350, 300});
    release({350, 300});
    EXPECT_TRUE(strokes().empty());
    // Where the cursor stood before the press: none of the moves reached it.
    EXPECT_EQ(child("penCursor")->x(), 700);
}

TEST_F(PenTest, PenDrawsWhateverElseListensForMovesOnTheStage) {
    start();
    int other = 0;
    // Added before the pen is made, so the pen cannot take a move listener on the stage as a sign
    // that its own is already there.
    h.stage().addEventListener(rt::ev::mouseMove, [&](rt::Event&) { ++other; });
    ColorPen p(child("penCursor"),
               std::static_pointer_cast<rt::DisplayObjectContainer>(page->shared_from_this()),
               child("hitMc"));
    p.setDrawStyle(0, 1, 3, "dmc");
    press({300, 300});
    move({320, 300});
    release({320, 300});
    ASSERT_EQ(strokes().size(), 1u);
    EXPECT_EQ(pathOf(*strokes()[0]), (Path{{300, 300}, {320, 300}}));
    EXPECT_GT(other, 0);
}

TEST_F(PenTest, WithoutATipEachPressLeavesOneEmptyStrokeAndTheTraceAsksForTheTip) {
    start(BoardSettings::ansNDraw(), {.penTip = false});
    press(kBrushBtn);
    release(kBrushBtn);
    EXPECT_EQ(traced("請新增一個畫筆觸碰點 (判斷是否超出作畫區) 在畫筆下一層 - penMc._tagMc (MovieClip)"), 1);
    // Without a tip no point counts as inside the area, so this press opens a stroke and the move
    // draws nothing into it.
    press({300, 300});
    move({350, 300});
    release({350, 300});
    auto s = strokes();
    ASSERT_EQ(s.size(), 2u) << "one at the button, one at the press in the area";
    EXPECT_EQ(pathOf(*s[0]), Path{});
    EXPECT_EQ(pathOf(*s[1]), Path{});
    EXPECT_EQ(child("penCursor")->x(), 350) << "the cursor still follows the pointer";
}

TEST_F(PenTest, RenderedStrokeHasItsColourWidthAndRoundEnds) {
    makePen(10, 0x00AA00);
    press({300, 300});
    move({400, 300});
    release({400, 300});
    // The cursor stands at 400,300, on the end of the stroke, and its art would cover the pixels
    // read there.
    child("penCursor")->setVisible(false);
    rt::Image img = h.snapshot();
    EXPECT_TRUE(pixelNear(img.getPixel(350, 300), 0xFF00AA00)) << "the line's colour";
    EXPECT_TRUE(pixelNear(img.getPixel(350, 296), 0xFF00AA00)) << "10 wide: 5 each side";
    EXPECT_TRUE(pixelNear(img.getPixel(350, 307), 0xFFF0F0F0)) << "the drawing area beyond its width";
    EXPECT_TRUE(pixelNear(img.getPixel(403, 300), 0xFF00AA00)) << "the round end reaches past the end point";
    // The corner is more than 4 away from the end on both axes, over 5.6 in a straight line, so it
    // lies outside a round end of radius 5 but inside a square one.
    EXPECT_TRUE(pixelNear(img.getPixel(404, 304), 0xFFF0F0F0)) << "a square end would fill this corner";
    EXPECT_TRUE(pixelNear(img.getPixel(296, 300), 0xFF00AA00)) << "and the start is round too";
}
