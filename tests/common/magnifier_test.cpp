// The magnifier helper as the exercise pages use it besides the drawing board: hot spots that take every
// press (and open the panel only in magnifier mode) on a page without a glass.
#include "common/Magnifier.h"

#include <gtest/gtest.h>

#include "rt/Loader.h"
#include "rt/MovieClip.h"
#include "support/Harness.h"
#include "support/MovieBuilder.h"

namespace {

using testsupport::placement;
using testsupport::timeline;
namespace mv = rt::movie;

// One page is taken through the helper's life in order: init, a press outside the mode, on, a
// press that opens the panel, off, exit. Each step starts from the state the last one left, so the
// order of the clicks matters.
TEST(Magnifier, HotSpotsThatAlwaysTakePressesOpenThePanelOnlyInTheMode) {
    testsupport::Harness h;
    testsupport::MovieBuilder m;
    m.rect("face", 40, 40).rect("panelFace", 200, 100, 0xFFEEAA);
    m.clip("spot", timeline(1, {placement("face")}));
    m.clip("panel", timeline(2, {placement("panelFace"), placement("spot", "closeBtn", 160, 0, 1, 1)},
                             {{1, {mv::action::Stop{}}}}));
    // The two spots cover the same 40 by 40 square, with touch2 placed later and so on top. A
    // press at (120, 120) would reach the counter on below only if touch2 let it through.
    m.place("spot", "below", 100, 100).place("spot", "touch2", 100, 100).place("panel", "bigMc", 300, 300);
    auto loader = testsupport::loadOnStage(h.stage(), m.bytes());
    auto page = std::dynamic_pointer_cast<rt::MovieClip>(loader->content());
    ASSERT_TRUE(page);
    int pressesBelow = 0;
    auto below = page->getChildByName("below");
    below->addEventListener(rt::ev::mouseDown, [&](rt::Event&) { ++pressesBelow; });

    textbook::Magnifier magnifier;
    textbook::RequiredChild required(*page, "test");
    magnifier.init(*page, required, {.hotSpots = textbook::Magnifier::HotSpots::AlwaysTakePresses});
    auto panel = page->childAs<rt::MovieClip>("bigMc");
    EXPECT_FALSE(panel->visible());
    h.click(120, 120);
    EXPECT_EQ(pressesBelow, 0) << "the hot spot takes the press, outside the mode too";
    EXPECT_FALSE(panel->visible());

    magnifier.on({120, 120});
    EXPECT_TRUE(h.player().pointerShown()) << "no glass: the system pointer stays";
    h.click(120, 120);
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(panel->currentFrame(), 2);
    // The panel stands at (300, 300) and closeBtn at x 160 inside it, so this point falls where
    // the button lies on the frame that has it.
    h.click(470, 310);
    EXPECT_TRUE(panel->visible()) << "frame 2 has no close button";

    magnifier.off();
    h.click(120, 120);
    EXPECT_EQ(pressesBelow, 0);
    magnifier.exit();
    magnifier.on({0, 0});
    // The panel was opened earlier, so it is hidden by hand here; otherwise the last check could
    // not tell a new opening from the old one.
    panel->setVisible(false);
    h.click(120, 120);
    EXPECT_FALSE(panel->visible()) << "after exit the hot spots open nothing";
}

}  // namespace
