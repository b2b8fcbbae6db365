// The magnifier picture page started by its content page: hot spots that always take the press and open
// the detail panel in magnifier mode, with the glass in place of the system pointer on a page with
// `btn_mag` and at any time on a page without it, and the page's going.
#include "exercises/MagnifierPages.h"
#include "exercises/reveal/Custom2.h"
#include "rt/Player.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using namespace droptest;

namespace {

// A picture at (0, 60) beneath the hot spots touch1 (100, 100), touch2 (200, 100) and touchX (300, 100),
// each 60 by 60; the panel at (400, 250); btn_mag and btn_mouse along the bottom.
struct Layout {
    // The hot-spot points are centres: touch1 begins at 100 and is 60 wide, so 100 + 30 = 130. The
    // button points lie inside buttons that start at (0, 540) and (100, 540).
    static constexpr rt::Point touch1{130, 130}, touch2{230, 130}, touchX{330, 130}, magBtn{40, 560},
        mouseBtn{140, 560};
    static constexpr PanelAt panel{{400, 250}};
};

// Which optional parts the built page carries. A test names only what it changes, and the rest
// keeps its default of being present.
struct Options {
    bool magBtn = true, mag = true, mouseBtn = true;
};

class MagnifierPictureTest : public DropPageTest, protected Layout {
  protected:
    // Builds the page afresh and returns its component. The reference belongs to the page just
    // loaded, so a later start() in the same test calls for a new one.
    textbook::Custom2& start(Options o = {}) {
        // The first call in a test has no loader yet; a later call takes the earlier page down
        // before its successor is built.
        if (loader) loader->unloadAndStop();
        DropPageBuilder b("custom2");
        b.box("picture", 0, 60, 400, 140, 0x88AA55);
        b.box("touch1", 100, 100, 60, 60, 0xFFFFFF).box("touch2", 200, 100, 60, 60, 0xFFFFFF);
        b.box("touchX", 300, 100, 60, 60, 0xFFFFFF);
        addPanel(b, panel);
        if (o.magBtn) b.button("btn_mag", 0, 540);
        if (o.mouseBtn) b.button("btn_mouse", 100, 540);
        if (o.mag) coveringCursor(b, "mag", 60);
        load(b);
        auto* c = component<textbook::Custom2>();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // The topmost object that would take a press at this point, which tells whether a hot spot is
    // hit even when it opens nothing.
    rt::DisplayObject* targetAt(rt::Point p) { return h.player().hitTarget(p.x, p.y); }
    bool pointerShown() { return h.player().pointerShown(); }
    std::shared_ptr<rt::MovieClip> big() { return clip("bigMc"); }
};

}  // namespace

TEST_F(MagnifierPictureTest, WithAMagnifierButtonTheHotSpotsOpenTheirDetailOnlyUnderTheGlass) {
    auto& picture = start();
    auto glass = clip("mag");
    EXPECT_FALSE(big()->visible());
    click(touch2);
    EXPECT_FALSE(big()->visible()) << "nothing before the glass is on";
    EXPECT_EQ(targetAt(touch2), clip("touch2").get()) << "and the hot spot takes the press all the same";

    click(magBtn);
    EXPECT_TRUE(picture.isMag());
    EXPECT_TRUE(glass->visible());
    EXPECT_FALSE(pointerShown());
    move(touch2);
    expectAt({glass->x(), glass->y()}, touch2, "the glass follows the pointer");
    click(touch2);
    ASSERT_TRUE(big()->visible());
    EXPECT_EQ(big()->currentFrame(), 2);
    // The walk begins on frame 2, where touch2 opened the panel: next gives 3, a second next holds
    // 3, then up gives 2, 1 and holds 1.
    for (auto [button, frame] :
         {std::pair{panel.next(), 3}, std::pair{panel.next(), 3}, std::pair{panel.up(), 2},
          std::pair{panel.up(), 1}, std::pair{panel.up(), 1}}) {
        click(button);
        EXPECT_EQ(big()->currentFrame(), frame) << "without wrapping";
    }
    click(touchX);
    EXPECT_EQ(big()->currentFrame(), 1) << "a hot spot without a number opens nothing";
    click(touch2);
    EXPECT_EQ(big()->currentFrame(), 2);

    click(magBtn);
    EXPECT_FALSE(glass->visible());
    expectAt({glass->x(), glass->y()}, {0, 0}, "parked");
    EXPECT_TRUE(pointerShown());
    EXPECT_TRUE(big()->visible()) << "ending the mode leaves the panel open";
    // Pressed 5 pixels off the usual magBtn point and not yet released, so the glass's place can
    // only come from the press itself and not from a later move.
    press({45, 555});
    EXPECT_TRUE(glass->visible()) << "a third press turns it on again";
    expectAt({glass->x(), glass->y()}, {45, 555}, "at that press");
    release({45, 555});

    // The glass is on again from the third press, so this shows btn_mouse ending a mode that is
    // running.
    click(mouseBtn);
    EXPECT_FALSE(picture.isMag());
    EXPECT_FALSE(glass->visible());
    EXPECT_TRUE(pointerShown());
    // The panel outlives the mode, so it has to be closed here; otherwise the last check would see
    // the old panel and not the result of pressing touch1.
    click(panel.close());
    EXPECT_FALSE(big()->visible());
    click(touch1);
    EXPECT_FALSE(big()->visible());
}

TEST_F(MagnifierPictureTest, WithoutAMagnifierButtonTheHotSpotsOpenTheirDetailAtAnyTime) {
    struct Case {
        bool mag;
        bool openAfterPointerButton;
    };
    // The two cases differ in what btn_mouse leaves behind: with a glass touch2 no longer opens
    // the panel afterwards, without one it still does.
    for (Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.mag ? "with a glass" : "without a glass");
        auto& picture = start({.magBtn = false, .mag = c.mag});
        // With no btn_mag to switch it on, the mode holds from the start, before any press.
        EXPECT_TRUE(picture.isMag());
        click(touch1);
        ASSERT_TRUE(big()->visible());
        EXPECT_EQ(big()->currentFrame(), 1);
        EXPECT_TRUE(pointerShown());
        if (c.mag) {
            EXPECT_FALSE(clip("mag")->visible()) << "no glass ever shows";
        }
        // Closed so that the visibility checked after btn_mouse depends on the touch2 press alone.
        click(panel.close());

        click(mouseBtn);
        click(touch2);
        EXPECT_EQ(big()->visible(), c.openAfterPointerButton)
            << "btn_mouse ends the magnifier for the page's life where there is a glass to end";
        EXPECT_TRUE(pointerShown());
    }
}

TEST_F(MagnifierPictureTest, ABareTeardownRunsToItsEndAndNothingAnswersAfterIt) {
    // The barest page: only the picture, the hot spots and the panel, so teardown meets neither
    // buttons nor glass.
    start({.magBtn = false, .mag = false, .mouseBtn = false});
    click(touch1);
    loader->unloadAndStop();
    page = nullptr;
    EXPECT_TRUE(pointerShown());

    start();
    click(magBtn);
    click(touch1);
    // Holds the panel clip across the teardown, so its frame can still be read once the page is
    // gone.
    auto b = big();
    loader->unloadAndStop();
    page = nullptr;
    EXPECT_TRUE(pointerShown()) << "the page's own teardown follows the component's";
    EXPECT_EQ(dragged(), nullptr) << "the glass no longer follows";
    // These presses land where the controls stood. A live next button would move the panel from
    // frame 1 to 2, and a live btn_mag would hide the pointer.
    click(panel.next());
    click(magBtn);
    EXPECT_EQ(b->currentFrame(), 1);
    EXPECT_TRUE(pointerShown());
}

TEST_F(MagnifierPictureTest, ASwitchWithoutItsGlassIsLeftOutAndTraced) {
    // btn_mag is present but its glass is not, so pressing it must neither start the mode nor hide
    // the system pointer.
    auto& picture = start({.mag = false});
    EXPECT_EQ(traced(pageHasNo("custom2", "mag")), 1);
    click(magBtn);
    EXPECT_FALSE(picture.isMag());
    EXPECT_TRUE(pointerShown());
}
