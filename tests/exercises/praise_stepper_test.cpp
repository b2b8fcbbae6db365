// The praise page and the stepper page, pressed with the pointer on pages shown by the shell.
#include "TimedPagesFixture.h"
#include "exercises/Custom8.h"
#include "shell/ContentPage.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using namespace textbook;
using namespace timedpages;

namespace {

// The values are the centres of the buttons: goodBtn from (300, 200), 100 by 40, gives (350, 220).
constexpr double kGoodX = 350, kGoodY = 220;  // goodBtn at (300, 200), 100 by 40
constexpr double kUpX = 150, kDownX = 350, kStepY = 320;

// Every count of voices here includes the page's own music, which is one voice from the moment the
// page is shown; praise comes on top of it.
class PraisePageTest : public PageTest {
  protected:
    // The praise button, a sound_good of 2 s unless `praise` is false, and a clip whose timeline carries
    // music of its own.
    void showPraise(bool praise = true, bool button = true) {
        auto m = contentPage("custom8");
        if (praise) m.sound("good", wavBytes(2000), "sound_good");
        m.sound("tune", wavBytes(8000));
        // The sound is bound to frame 1, so it starts without a press, and its 8 s outlast the
        // time any of these tests advances.
        mv::Timeline song = timeline(48);
        song.sound = mv::BoundSound{"tune", 1};
        m.clip("songClip", song).place("songClip", "song", 0, 0);
        if (button) m.place("navClip", "goodBtn", kGoodX - 50, kGoodY - 20);
        ASSERT_TRUE(show(m));
        praise8 = component<Custom8>();
        ASSERT_TRUE(praise8);
    }
    Custom8* praise8 = nullptr;
};

TEST_F(PraisePageTest, ASecondPressCutsThePraiseOffAndStartsItAgain) {
    showPraise();
    const auto withSong = voices();
    EXPECT_EQ(withSong, 1u) << "only the page's own music before a press";
    tap(kGoodX, kGoodY);
    auto first = praise8->praise().channel();
    EXPECT_EQ(voices(), withSong + 1);
    // Half a second into a praise of two, so the first channel can only have stopped by being cut
    // off.
    b.h.advance(500);
    tap(kGoodX, kGoodY);
    EXPECT_FALSE(first->isPlaying()) << "the first praise is cut off";
    EXPECT_TRUE(praise8->praise().channel()->isPlaying());
    // No time is advanced after the second press, so the position can be compared with exactly 0.
    EXPECT_DOUBLE_EQ(praise8->praise().channel()->position(), 0);
    EXPECT_EQ(voices(), withSong + 1) << "one praise at a time";
}

TEST_F(PraisePageTest, GoingToTheBackgroundSilencesEverySoundAndComingBackRestartsNone) {
    showPraise();
    tap(kGoodX, kGoodY);
    b.h.advance(300);
    ASSERT_EQ(voices(), 2u);
    b.h.player().deactivate();
    EXPECT_EQ(voices(), 0u) << "the praise and the page's own music stop";
    b.h.player().activate();
    // Time runs on after the return, so that a sound restarted late would be counted as well.
    b.h.advance(300);
    EXPECT_EQ(voices(), 0u);
    EXPECT_FALSE(praise8->praise().channel()->isPlaying());
}

TEST_F(PraisePageTest, WithoutItsSoundOrItsButtonThePageStaysQuiet) {
    showPraise(false);
    tap(kGoodX, kGoodY);
    tap(kGoodX, kGoodY);
    // Each press is traced, not just the first, and the voice that remains is the page's music.
    EXPECT_EQ(traced(noPasteWithout("sound_good")), 2);
    EXPECT_EQ(voices(), 1u);
    showPraise(true, false);
    EXPECT_EQ(traced(pageHasNo("custom8", "goodBtn")), 1);
    tap(kGoodX, kGoodY);
    EXPECT_EQ(voices(), 1u);
}

TEST_F(PraisePageTest, LeavingThePageUnwiresTheButton) {
    showPraise();
    // Held across leave(), since the button can no longer be looked up on a page that has gone.
    auto good = child("goodBtn");
    tap(kGoodX, kGoodY);
    leave();
    EXPECT_FALSE(good->hasEventListener(rt::ev::mouseDown));
    EXPECT_EQ(voices(), 0u);
}

class StepperPageTest : public PageTest {
  protected:
    // Content `content` of section 1-1, a stepper page whose item name is its own content name.
    MovieBuilder stepper(const std::string& content, bool up = true, bool down = true) {
        // The item name is built from the argument: "41" gives "content41", the value loadItem()
        // is later compared with.
        auto m = contentPage("custom15", "content" + content);
        if (up) m.place("navClip", "btn_up", kUpX - 50, kStepY - 20);
        if (down) m.place("navClip", "btn_down", kDownX - 50, kStepY - 20);
        return m;
    }
};

TEST_F(StepperPageTest, TheButtonsOpenTheNeighbouringSubPagesWithAPlainPageChange) {
    // Both sub-pages must be written before the first press, because the page change loads them
    // from these paths. The presses then lead from 4 down to 41, up to 4, up to 41 again and down
    // to 42.
    b.write("page/5-1-1-41.movie", stepper("41").bytes());
    b.write("page/5-1-1-42.movie", stepper("42").bytes());
    ASSERT_TRUE(showAs("4", stepper("4")));
    tap(kDownX, kStepY);
    b.settle();
    EXPECT_EQ(loadItem(), "content41");
    EXPECT_EQ(traced(opensPageKindLabel("content41")), 1) << "the kind label, with nothing after it";
    tap(kUpX, kStepY);
    b.settle();
    EXPECT_EQ(loadItem(), "content4");
    tap(kUpX, kStepY);
    b.settle();
    EXPECT_EQ(loadItem(), "content41") << "from the first page, up opens the first sub-page as well";
    tap(kDownX, kStepY);
    b.settle();
    EXPECT_EQ(loadItem(), "content42");
}

TEST_F(StepperPageTest, APageWithoutTheButtonsDoesNothing) {
    ASSERT_TRUE(showAs("4", stepper("4", false, false)));
    // Counted once the page is up, so lines traced while it was starting do not matter.
    const auto lines = b.h.traces().lines().size();
    tap(kUpX, kStepY);
    tap(kDownX, kStepY);
    b.settle();
    EXPECT_EQ(loadItem(), "content4");
    EXPECT_EQ(b.h.traces().lines().size(), lines);
}

}  // namespace
