// Arrangement boards started by their content page: pieces dragged and left anywhere, sent back by the
// eraser and by clear (custom19 at the size the author gave them), the magnifier with its hot spots and
// detail panel, the three modes, and the page's going.
#include <algorithm>

#include "exercises/MagnifierPages.h"
#include "exercises/drop/Custom13.h"
#include "rt/Player.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using namespace droptest;

namespace {

// photoA at (100, 300), 80 by 80 drawn, placed at half size; photoB at (300, 300), 80 by 80; photoC at
// (500, 100) beneath the hot spot touch1 (500, 100, 60 by 60); touch2 at (600, 100), touchX at (500, 200).
// The panel at (450, 300). Buttons along the bottom. The eraser cursor and the glass cover the pointer.
struct Layout {
    // Press points in the middle of the clips. photoA is drawn 80 wide but placed at half size, so
    // its middle is 20 from (100, 300), while photoB's is 40 from (300, 300). overTouch1 is the
    // middle of both touch1 and photoC.
    static constexpr rt::Point photoA{120, 320}, photoB{340, 340}, overTouch1{530, 130}, touch2{630, 130},
        touchX{530, 230};
    static constexpr rt::Point eraserBtn{40, 560}, mouseBtn{140, 560}, clearBtn{240, 560}, magBtn{340, 560},
        downBtn{440, 560};
    static constexpr PanelAt panel{{450, 300}};
};

// What a test can vary: the activity kind and which children are left out. Without `bigMc`
// btn_down goes too, and `required` covers btn_mouse, clearBtn and the eraser cursor together.
struct Options {
    const char* kind = "custom13";
    bool eraserBtn = true, bigMc = true, required = true;
};

class ArrangementTest : public DropPageTest, protected Layout {
  protected:
    textbook::Custom13& start(Options o = {}) {
        DropPageBuilder b(o.kind);
        b.box("photoA", 100, 300, 80, 80, 0xAA3300);
        // Acts on the placement made last, so it has to follow photoA's box directly.
        scaleLast(b, 0.5);
        b.box("photoB", 300, 300, 80, 80, 0x33AA00);
        b.box("photoC", 500, 100, 60, 60, 0x0033AA);
        // Placed after photoC and so above it: whether a press at overTouch1 reaches the hot spot
        // or the piece tells whether the hot spot is live.
        b.box("touch1", 500, 100, 60, 60, 0xFFFFFF).box("touch2", 600, 100, 60, 60, 0xFFFFFF);
        b.box("touchX", 500, 200, 60, 60, 0xFFFFFF);
        if (o.bigMc) addPanel(b, panel);
        if (o.eraserBtn) b.button("eraserBtn", 0, 540);
        if (o.required) b.button("btn_mouse", 100, 540).button("clearBtn", 200, 540);
        b.button("btn_mag", 300, 540);
        if (o.bigMc) b.button("btn_down", 400, 540);
        addItemName(b, "content41");
        // The glass and the eraser cursor are placed last, above the rest, so that their artwork
        // really lies between the pointer and the pieces.
        coveringCursor(b, "mag", 60);
        if (o.required) coveringCursor(b, "eraserCursor", 30);
        load(b);
        auto* board = component<textbook::Custom13>();
        EXPECT_NE(board, nullptr);
        return *board;
    }
    rt::DisplayObject* targetAt(rt::Point p) { return h.player().hitTarget(p.x, p.y); }
    double scale(const std::string& name) { return clip(name)->scaleX(); }
    bool pointerShown() { return h.player().pointerShown(); }
};

}  // namespace

TEST_F(ArrangementTest, APieceStaysWhereItIsLetGoAndClearSendsEveryPieceBack) {
    struct Case {
        const char* kind;
        double movedScale;  // of photoA, placed at half size
    };
    // custom13 keeps the size a piece was placed at; custom19 brings it to full size at the
    // pick-up, and clear gives the half size back. Only photoA can show the difference, as the
    // other pieces are placed at full size.
    for (Case c : {Case{"custom13", 0.5}, Case{"custom19", 1.0}}) {
        SCOPED_TRACE(c.kind);
        // Both rounds share one harness and its stage, so the first page must go before the second
        // is loaded.
        if (loader) loader->unloadAndStop();
        start({.kind = c.kind});
        EXPECT_TRUE(clip("photoA")->buttonMode());

        press(photoB);
        expectAt(at("photoB"), photoB, "its registration point goes to the pointer");
        EXPECT_EQ(dragged(), clip("photoB").get());
        move({700, 20});
        release({700, 20});
        expectAt(at("photoB"), {700, 20}, "it stays where it is let go, off the picture too");
        EXPECT_EQ(dragged(), nullptr);
        EXPECT_EQ(voices(), 0u) << "nothing sounds";

        press(photoA);
        EXPECT_DOUBLE_EQ(scale("photoA"), c.movedScale) << "at the pick-up";
        move({200, 200});
        release({200, 200});
        EXPECT_DOUBLE_EQ(scale("photoA"), c.movedScale) << "after the release";
        expectAt(at("photoA"), {200, 200}, "");
        // After the release the piece's registration point is at (200, 200) and its art starts
        // there, so this press takes it by its top-left corner.
        drag({200, 200}, {250, 250});
        EXPECT_DOUBLE_EQ(scale("photoA"), c.movedScale) << "and through further drags";

        click(clearBtn);
        expectAt(at("photoA"), {100, 300}, "back where the author put it");
        EXPECT_DOUBLE_EQ(scale("photoA"), 0.5) << "at the size the author gave it";
        expectAt(at("photoB"), {300, 300}, "");
        expectAt(at("photoC"), {500, 100}, "a piece never moved stays");
    }
}

TEST_F(ArrangementTest, APieceLetGoBeyondTheStageStaysWhereItCanBeTakenAgain) {
    // photoB's 80 by 80 lie right of and below its registration point, which the pointer holds.
    struct Case {
        rt::Point letGo, at;
        const char* why;
    };
    // Letting go off the 800 by 600 stage keeps 40 of the piece's 80 on it, which limits x to -40
    // to 760 and y to -40 to 560: (900, 200) becomes (760, 200). The limit applies only when the
    // pointer itself is off the stage, so (790, 300) stays, with 10 of its width showing.
    const Case cases[] = {
        {{-100, 200}, {-40, 200}, "left of the stage: 40 of its width stay on it"},
        {{900, 200}, {760, 200}, "right of the stage"},
        {{600, 650}, {600, 560}, "below the stage"},
        {{-300, -300}, {-40, -40}, "beyond a corner: 40 by 40 stay"},
        {{790, 300}, {790, 300}, "let go on the stage, it stays although most of it hangs over the edge"},
    };
    for (const char* kind : {"custom13", "custom19"}) {
        if (loader) loader->unloadAndStop();
        start({.kind = kind});
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind) + ": " + c.why);
            // Each case starts with photoB at (300, 300), put there by its placement or by the
            // release that ends the case before.
            press({at("photoB").x + 10, at("photoB").y + 10});
            move(c.letGo);
            release(c.letGo);
            expectAt(at("photoB"), c.at, c.why);
            // Taken again by its part on the stage, and let go on the stage.
            const rt::Point grip{std::clamp(c.at.x + 10, 5.0, 795.0), std::clamp(c.at.y + 10, 5.0, 595.0)};
            // Keeping the grip 5 inside the stage edge puts it on the part still showing: for a
            // piece at x -40, whose art ends at 40, the grip is at 5 and not at -30.
            press(grip);
            EXPECT_EQ(dragged(), clip("photoB").get());
            release({300, 300});
        }
    }
}

TEST_F(ArrangementTest, TheEraserSendsEachPressedPieceBackUntilThePointerOrTheMagnifierEndsIt) {
    start({.kind = "custom19"});
    auto cursor = clip("eraserCursor");
    EXPECT_FALSE(cursor->visible());
    EXPECT_EQ(page->getChildIndex(cursor.get()), page->numChildren() - 1) << "topmost";
    EXPECT_EQ(page->getChildIndex(clip("mag").get()), page->numChildren() - 2) << "the glass beneath it";
    drag(photoA, {200, 450});
    drag(photoB, {600, 450});

    click(eraserBtn);
    EXPECT_TRUE(cursor->visible());
    EXPECT_FALSE(pointerShown());
    move({200, 450});
    expectAt({cursor->x(), cursor->y()}, {200, 450}, "the cursor follows the pointer");
    click({200, 450});  // the cursor's artwork covers the pointer, and lets the press through
    expectAt(at("photoA"), {100, 300}, "the pressed piece goes back");
    EXPECT_DOUBLE_EQ(scale("photoA"), 0.5);
    // dragTarget() names a single object, so finding the cursor there shows that the press on
    // photoA did not take the drag over.
    EXPECT_EQ(dragged(), cursor.get()) << "no drag starts; the cursor still follows";

    click(eraserBtn);
    EXPECT_TRUE(cursor->visible()) << "a second press changes nothing";
    move({600, 450});
    expectAt({cursor->x(), cursor->y()}, {600, 450}, "and the cursor keeps following");
    click({600, 450});
    expectAt(at("photoB"), {300, 300}, "the mode stays on");

    click(mouseBtn);
    EXPECT_FALSE(cursor->visible());
    expectAt({cursor->x(), cursor->y()}, {0, 0}, "parked at the origin");
    EXPECT_TRUE(pointerShown());
    press(photoB);
    EXPECT_EQ(dragged(), clip("photoB").get()) << "the pointer drags again";
    release(photoB);

    // Straight from the eraser to the magnifier, without btn_mouse in between: the change itself
    // has to put the eraser's cursor away.
    click(eraserBtn);
    click(magBtn);
    EXPECT_FALSE(cursor->visible()) << "the magnifier ends the eraser";
    expectAt({cursor->x(), cursor->y()}, {0, 0}, "");
    EXPECT_TRUE(clip("mag")->visible());
}

TEST_F(ArrangementTest, TheGlassFollowsThePointerAndTheHotSpotBeneathItOpensItsDetail) {
    auto& board = start();
    auto glass = clip("mag");
    auto big = clip("bigMc");
    EXPECT_FALSE(glass->visible());
    EXPECT_FALSE(big->visible());
    EXPECT_EQ(targetAt(overTouch1), clip("photoC").get()) << "a dead hot spot lets presses through";

    click(magBtn);
    EXPECT_TRUE(board.isMag());
    EXPECT_TRUE(glass->visible());
    expectAt({glass->x(), glass->y()}, magBtn, "the glass starts at the press");
    EXPECT_FALSE(pointerShown());
    move(touch2);
    expectAt({glass->x(), glass->y()}, touch2, "and follows the pointer");
    // The digit in a hot spot's name is the panel frame it opens: touch2 opens frame 2, touch1
    // frame 1, and touchX has none to open.
    click(touch2);
    ASSERT_TRUE(big->visible());
    EXPECT_EQ(big->currentFrame(), 2);

    struct Step {
        rt::Point button;
        int frame;
    };
    // From frame 2 of three, next reaches 3 and stays there, then up goes back to 2 and to 1.
    // Frame 1 has no upBtn, so the third press on its place finds no button.
    for (Step s : {Step{panel.next(), 3}, Step{panel.next(), 3}, Step{panel.up(), 2}, Step{panel.up(), 1},
                   Step{panel.up(), 1}, Step{panel.next(), 2}}) {
        click(s.button);
        EXPECT_EQ(big->currentFrame(), s.frame) << "without wrapping";
    }
    click(touchX);
    EXPECT_EQ(big->currentFrame(), 2) << "a hot spot without a number opens nothing";
    EXPECT_TRUE(big->visible());
    click(overTouch1);
    EXPECT_EQ(big->currentFrame(), 1) << "another hot spot shows its own frame";
    expectAt(at("photoC"), {500, 100}, "the piece beneath stays put");

    press(photoB);
    expectAt(at("photoB"), {300, 300}, "a piece takes no drag under the glass");
    EXPECT_EQ(dragged(), glass.get());
    release(photoB);

    click(magBtn);
    EXPECT_FALSE(board.isMag());
    EXPECT_FALSE(glass->visible());
    expectAt({glass->x(), glass->y()}, {0, 0}, "parked");
    EXPECT_TRUE(pointerShown());
    EXPECT_TRUE(big->visible()) << "the panel stays open";
    EXPECT_EQ(targetAt(overTouch1), clip("photoC").get()) << "the hot spots are dead again";

    click(panel.close());
    EXPECT_FALSE(big->visible());
}

TEST_F(ArrangementTest, EachModeLeadsToTheNextAsItsButtonsSay) {
    auto& board = start();
    struct Step {
        rt::Point press;
        bool eraser, mag, pointer;
    };
    // Each row starts from the mode the row before it left, so their order matters. btn_mag
    // pressed in its own mode returns to the pointer (fifth row), while eraserBtn pressed again
    // stays in the eraser (third row). The rows end in the pointer mode, which the drag below
    // needs.
    const Step steps[] = {
        {magBtn, false, true, false},   {eraserBtn, true, false, false}, {eraserBtn, true, false, false},
        {magBtn, false, true, false},   {magBtn, false, false, true},    {eraserBtn, true, false, false},
        {mouseBtn, false, false, true}, {magBtn, false, true, false},    {mouseBtn, false, false, true},
        {clearBtn, false, false, true},
    };
    int i = 0;
    for (const Step& s : steps) {
        click(s.press);
        SCOPED_TRACE(++i);
        EXPECT_EQ(board.isEraser(), s.eraser);
        EXPECT_EQ(board.isMag(), s.mag);
        EXPECT_EQ(pointerShown(), s.pointer);
        EXPECT_EQ(clip("mag")->visible(), s.mag);
        EXPECT_EQ(clip("eraserCursor")->visible(), s.eraser);
    }

    // From the magnifier into the eraser: the glass goes, and a press over a hot spot reaches the piece.
    drag(overTouch1, {520, 120});  // photoC, still beneath touch1
    click(magBtn);
    click(eraserBtn);
    // photoC now starts at (520, 120) and touch1 still covers x 500 to 560 and y 100 to 160, so
    // (540, 140) lies in both; a live hot spot would take the press.
    click({540, 140});
    expectAt(at("photoC"), {500, 100}, "sent back by the eraser, through the dead hot spot");
}

TEST_F(ArrangementTest, APageWithoutOptionalChildrenWorksAndMissingRequiredOnesAreTraced) {
    auto& board = start({.eraserBtn = false, .bigMc = false, .required = false});
    for (const char* name : {"eraserCursor", "clearBtn", "btn_mouse"})
        EXPECT_EQ(traced(pageHasNo("custom13", name)), 1) << name;
    click(magBtn);
    EXPECT_FALSE(board.isMag()) << "without the panel there is no magnifier";
    EXPECT_FALSE(clip("mag")->visible());
    EXPECT_EQ(targetAt(overTouch1), clip("photoC").get()) << "and its hot spots never take a press";
    drag(photoB, {600, 450});
    expectAt(at("photoB"), {600, 450}, "pieces still move");
    loader->unloadAndStop();
    // The page is gone and this plain pointer would dangle; component() takes null to mean that
    // there is no page.
    page = nullptr;
    EXPECT_TRUE(pointerShown());
}

TEST_F(ArrangementTest, NothingAnswersOnceThePageHasGone) {
    start();
    click(downBtn);
    // The item name in loadTxt is content41, so btn_down asks for the one after it, content42.
    EXPECT_EQ(traced(opensPageKindLabel("content42")), 1);
    click(magBtn);
    click(touch2);
    // Kept past the unload so that a late answer from nextBtn would be seen: it would take the
    // panel from frame 2 to 3.
    auto big = clip("bigMc");
    // The page goes with the press still held and the glass following, so the teardown has both a
    // hidden pointer and a running drag to undo.
    press(photoB);
    loader->unloadAndStop();
    page = nullptr;
    EXPECT_TRUE(pointerShown()) << "the page's teardown shows the pointer";
    EXPECT_EQ(dragged(), nullptr);
    click(panel.next());
    click(magBtn);
    click(eraserBtn);
    EXPECT_EQ(big->currentFrame(), 2);
    EXPECT_TRUE(pointerShown());
    EXPECT_EQ(dragged(), nullptr);
}
