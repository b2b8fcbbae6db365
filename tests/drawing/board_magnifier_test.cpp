// The drawing board's magnifier: the glass in place of the system pointer, hot spots that take presses only
// in magnifier mode, and the detail panel stepped through without wrapping.
#include "BoardPage.h"
#include "drawing/DrawBoard.h"
#include "rt/Player.h"

using namespace boardtest;
using Tool = textbook::DrawTools::Tool;

namespace {

class BoardMagnifierTest : public BoardPageTest {
  protected:
    // Asks the player which object a press at p would reach without pressing anything, so a hot
    // spot can be tested without opening its panel.
    rt::DisplayObject* targetAt(rt::Point p) { return h.player().hitTarget(p.x, p.y); }
    std::shared_ptr<rt::MovieClip> panel() { return child<rt::MovieClip>("bigMc"); }
};

TEST_F(BoardMagnifierTest, TheModeTurnsOnAndOffWithTheGlassInPlaceOfTheSystemPointer) {
    auto& board = start();
    auto glass = child("mag");
    EXPECT_FALSE(glass->visible());
    EXPECT_EQ(page->getChildIndex(glass.get()), page->numChildren() - 1) << "raised once, at the start";
    EXPECT_NE(targetAt(kTouch2), child("touch2").get()) << "a hot spot is dead while the mode is off";

    click(kMagBtn);
    EXPECT_TRUE(board.isMag());
    EXPECT_EQ(board.nowTool(), Tool::Mag);
    EXPECT_TRUE(glass->visible());
    EXPECT_FALSE(h.player().pointerShown());
    // The move puts the glass right over the hot spot, so the hit test below passes only if the
    // glass itself takes no presses.
    move(kTouch2);
    EXPECT_EQ(glass->x(), kTouch2.x) << "the glass follows the pointer";
    EXPECT_EQ(targetAt(kTouch2), child("touch2").get()) << "the glass over it lets the press through";

    // Turning the mode off also sends the glass back to x 0. It stood at the pointer until then,
    // so the zero cannot be left over from before.
    click({40, 345});
    EXPECT_FALSE(board.isMag());
    EXPECT_EQ(board.nowTool(), Tool::Mag) << "the tool value stays";
    EXPECT_FALSE(glass->visible());
    EXPECT_EQ(glass->x(), 0);
    EXPECT_TRUE(h.player().pointerShown());
    EXPECT_NE(targetAt(kTouch2), child("touch2").get());

    // The checks come before the release, so both the mode and the glass's position must be set by
    // the press alone.
    press({45, 335});
    EXPECT_TRUE(board.isMag()) << "a third press turns it on again";
    EXPECT_EQ(glass->x(), 45);
    EXPECT_EQ(glass->y(), 335);
    release({45, 335});
}

TEST_F(BoardMagnifierTest, AHotSpotOpensItsDetailWhichStepsWithoutWrappingAndCloses) {
    start();
    click(kTouch2);
    EXPECT_FALSE(panel()->visible()) << "nothing outside the mode";
    click(kMagBtn);
    click(kTouch2);
    ASSERT_TRUE(panel()->visible());
    EXPECT_EQ(panel()->currentFrame(), 2);

    struct Step {
        rt::Point button;
        int frame;
    };
    // The panel opened on frame 2. Next goes to 3 and stays there, up goes to 2 and 1 and stays
    // there, and the last next returns to 2, which the check after closing relies on.
    for (Step s : {Step{kNextBtn, 3}, Step{kNextBtn, 3}, Step{kUpBtn, 2}, Step{kUpBtn, 1}, Step{kUpBtn, 1},
                   Step{kNextBtn, 2}}) {
        click(s.button);
        EXPECT_EQ(panel()->currentFrame(), s.frame);
    }
    click(kCloseBtn);
    EXPECT_FALSE(panel()->visible());
    EXPECT_EQ(panel()->currentFrame(), 2) << "it keeps its frame";

    click(kTouchX);
    EXPECT_FALSE(panel()->visible()) << "a hot spot without a number opens nothing";
    // The closed panel was left on frame 2, so reaching 3 shows that the hot spot's own number
    // picks the frame, not the one the panel kept.
    click(kTouch3);
    EXPECT_EQ(panel()->currentFrame(), 3);
    click(kCloseBtn);
    EXPECT_FALSE(panel()->visible()) << "the close button of frame 3, which has no next button";
}

TEST_F(BoardMagnifierTest, AnotherToolEndsTheModeAndLeavesThePanelOpen) {
    auto& board = start();
    click(kMagBtn);
    click(kTouch1);
    ASSERT_TRUE(panel()->visible());
    tap(kBrushBtn);
    EXPECT_FALSE(board.isMag());
    EXPECT_TRUE(h.player().pointerShown());
    EXPECT_FALSE(child("mag")->visible());
    EXPECT_TRUE(panel()->visible());
    EXPECT_EQ(h.player().dragTarget(), child("penCursor").get());

    // The brush is the tool now, so this also shows that the mode can be entered from another tool
    // while the panel is still open.
    click(kMagBtn);
    press(kPhoto1);  // a sticker source ends the mode as well
    EXPECT_FALSE(board.isMag());
    EXPECT_TRUE(h.player().pointerShown());
    release({400, 300});
}

}  // namespace
