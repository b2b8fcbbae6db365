// The hidden-item hunt on a page shown by the shell: presses before and after btn_mouse, the win, clear,
// missing sounds and stepping to the next sub-page.
#include "exercises/games/Custom16.h"

#include "exercises/GamePages.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using namespace textbook;
using exercisetest::GamePageTest;

namespace {

// sound_win outlasts the other two by far, so after a short wait a single remaining voice is the
// win.
constexpr double kRightMs = 300, kWrongMs = 500, kWinMs = 3000;

// Items start out transparent and inert until btn_mouse is pressed. Tests judge a hunt by the
// items' alpha and frame, by its count and by how many voices sound at once.
class HuntTest : public GamePageTest {
  protected:
    // Three items in a row at y 100, the buttons and wrong areas at y 300; the last item is the topmost.
    Custom16* showHunt(bool rightSound = true, bool winSound = true, bool withHit1 = true,
                       std::optional<std::string> item = {}) {
        // The optional item names the content page, which matters only where the test steps on to
        // the next sub-page.
        auto m = gamePage("custom16", std::move(item));
        if (rightSound) sound(m, "sound_right", kRightMs);
        sound(m, "sound_wrong", kWrongMs);
        if (winSound) sound(m, "sound_win", kWinMs);
        m.place("frames2", "btn_mouse", 50, 300).place("frames1", "clearBtn", 150, 300);
        if (withHit1) m.place("frames1", "hit1", 250, 300);
        m.place("frames1", "hit2", 350, 300).place("frames1", "btn_down", 450, 300);
        m.place("navButton", "arrowButton", 550, 300);  // named from "a" but no clip: no item
        // The items stand at x 200, 350 and 500, clear of one another. Frame 1 is the hidden state
        // and frame 2 the found one.
        for (int i = 1; i <= 3; ++i) m.place("frames2", "aItem" + std::to_string(i), 50 + 150 * i, 100);
        show(m);
        return component<Custom16>();
    }
    // No time passes between the presses, so the sounds of all three finds overlap. It finds
    // nothing unless btn_mouse was pressed before.
    void findAll() {
        for (const char* name : {"aItem1", "aItem2", "aItem3"}) pressOn(name);
    }
};

TEST_F(HuntTest, NothingReactsBeforeTheStartThenTheLastFindPlaysTheWin) {
    auto* hunt = showHunt();
    ASSERT_TRUE(hunt);
    EXPECT_EQ(hunt->itemCount(), 3) << "only clips named from \"a\" are items";
    auto& item1 = clip("aItem1");
    EXPECT_EQ(item1.alpha(), 0);
    EXPECT_EQ(item1.currentFrame(), 1);
    // Moves well inside the item, since its own position is only the corner it is placed by.
    b.h.move(item1.x() + 30, item1.y() + 30);
    EXPECT_TRUE(b.h.player().handCursor()) << "a transparent item still shows the hand";

    pressOn("aItem1");
    pressOn("hit2");
    EXPECT_EQ(item1.alpha(), 0) << "before btn_mouse a press reveals nothing";
    EXPECT_EQ(voices(), 0u) << "and plays nothing";

    pressOn("btn_mouse");
    pressOn("aItem1");
    EXPECT_EQ(item1.alpha(), 1);
    EXPECT_EQ(item1.currentFrame(), 2);
    EXPECT_EQ(voices(), 1u) << "sound_right";
    pressOn("aItem1");
    EXPECT_EQ(hunt->count(), 1) << "a found item cannot be found twice";
    EXPECT_EQ(voices(), 1u);
    pressOn("hit1");
    EXPECT_EQ(voices(), 2u) << "sound_wrong plays beside it";
    // Long enough for both sound_right and sound_wrong to end, so the next counts start from
    // silence.
    b.h.advance(kWrongMs + 10);

    pressOn("aItem2");
    EXPECT_EQ(voices(), 1u) << "the second find plays only sound_right";
    pressOn("aItem3");
    // Nothing has ended since the second find: its sound_right, the third one and sound_win make
    // three.
    EXPECT_EQ(voices(), 3u) << "the last find plays sound_right and sound_win";
    // Both sound_right voices end within this wait, leaving only the win.
    b.h.advance(kRightMs + 10);
    EXPECT_EQ(voices(), 1u) << "the win sound plays on";
    b.h.player().deactivate();
    EXPECT_EQ(voices(), 1u) << "the hunt's sounds play on in the background";
    b.h.player().activate();
}

TEST_F(HuntTest, ClearStopsTheWinHidesTheItemsAndTheHuntCanBeWonAgain) {
    auto* hunt = showHunt();
    ASSERT_TRUE(hunt);
    pressOn("btn_mouse");
    findAll();
    // Leaves the win as the only voice, so the silence after clear can be put down to clear
    // stopping it.
    b.h.advance(kRightMs + 10);
    ASSERT_EQ(voices(), 1u);
    pressOn("clearBtn");
    EXPECT_EQ(voices(), 0u) << "clear stops the win sound";
    for (const char* name : {"aItem1", "aItem2", "aItem3"}) {
        EXPECT_EQ(clip(name).alpha(), 0) << name;
        EXPECT_EQ(clip(name).currentFrame(), 1) << name;
    }
    EXPECT_EQ(hunt->count(), 0);
    EXPECT_TRUE(hunt->isStarted()) << "the hunt stays started";
    // No second press of btn_mouse is needed, because clear resets the finds but not the start.
    findAll();
    EXPECT_EQ(hunt->count(), 3);
    b.h.advance(kRightMs + 10);
    EXPECT_EQ(voices(), 1u) << "a second full hunt wins again";
}

// Clear must not act as a start, so the item pressed after it stays transparent. The page also
// lacks hit1, which must not keep hit2 from working.
TEST_F(HuntTest, ClearBeforeTheStartDoesNotStartTheHunt) {
    auto* hunt = showHunt(true, true, /*withHit1=*/false);
    ASSERT_TRUE(hunt);
    pressOn("clearBtn");
    pressOn("aItem1");
    EXPECT_EQ(clip("aItem1").alpha(), 0);
    pressOn("btn_mouse");
    pressOn("hit2");
    EXPECT_EQ(voices(), 1u) << "hit2 alone serves as the wrong area";
}

// Revealing an item does not depend on the sound, but counting it does: three finds leave the
// count at 0, so the win is not reached.
TEST_F(HuntTest, WithoutSoundRightAnItemShowsButIsNotCountedSoThePageNeverWins) {
    auto* hunt = showHunt(/*rightSound=*/false);
    ASSERT_TRUE(hunt);
    pressOn("btn_mouse");
    findAll();
    EXPECT_EQ(clip("aItem3").alpha(), 1) << "the item is revealed all the same";
    EXPECT_EQ(hunt->count(), 0);
    EXPECT_EQ(voices(), 0u) << "no win";
    // A win attempt would have added a fourth line, as sound_win does exist on this page.
    EXPECT_EQ(traced(kNoPlayWithoutName), 3) << "one nameless line per find";
}

TEST_F(HuntTest, WithoutSoundWinTheLastFindTracesIt) {
    auto* hunt = showHunt(true, /*winSound=*/false);
    ASSERT_TRUE(hunt);
    pressOn("btn_mouse");
    findAll();
    // Unlike a missing sound_right, a missing sound_win leaves the count intact; only the last
    // find has a sound to miss, hence a single trace.
    EXPECT_EQ(hunt->count(), 3);
    EXPECT_EQ(traced(kNoPlayWithoutName), 1);
    pressOn("clearBtn");  // nothing to stop
    EXPECT_EQ(hunt->count(), 0);
}

// The next sub-page follows from the name of the current one, content71 leading to content72, so
// the page has to be shown under a numbered name.
TEST_F(HuntTest, BtnDownOpensTheNextSubPage) {
    auto* hunt = showHunt(true, true, true, "content71");
    ASSERT_TRUE(hunt);
    pressOn("btn_down");
    EXPECT_EQ(traced(opensPageKindLabel("content72")), 1);
    EXPECT_EQ(traced(turnsPageTo("content72")), 1) << "the shell is asked for the next sub-page";
}

}  // namespace
