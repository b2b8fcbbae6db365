// Sound buttons: presses through the pointer, pauses through the application, on a page shown by the shell.
#include "media/PlayMusic.h"

#include "SoundPages.h"
#include "rt/MovieClip.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using namespace textbook;
using mediatest::SoundPageTest;
using testsupport::wavBytes;

namespace {

// Buttons are 100 by 40; these are their centres.
constexpr double kMusic1X = 100, kMusic2X = 250, kMusic3X = 400, kMusicX = 550, kRowY = 120;
// The second row holds two special cases: musicDrum, placed as a navButton, and Music5, whose name
// starts with a capital letter.
constexpr double kDrumX = 100, kCaseX = 250, kRow2Y = 220;

class PlayMusicTest : public SoundPageTest {
  protected:
    void SetUp() override {
        SoundPageTest::SetUp();
        // The sounds differ in length, so a test can tell from the length alone which one plays.
        // sound_3 is left out although music3 is placed, and sound_5 is present so that Music5's
        // silence comes from its name and not from a missing sound.
        auto m = contentPage("playMusic");
        m.sound("s1", wavBytes(2000), "sound_1")
            .sound("s2", wavBytes(5000), "sound_2")
            .sound("s0", wavBytes(1500), "sound_")
            .sound("sd", wavBytes(700), "sound_Drum")
            .sound("sc", wavBytes(900), "sound_5")
            .place("navClip", "music1", 50, 100)
            .place("navClip", "music3", 350, 100)
            .place("navClip", "music", 500, 100)
            .place("navButton", "musicDrum", 50, 200)
            .place("navClip", "Music5", 200, 200)
            .place("navClip", "music2", 200, 100);  // the topmost child
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use pm
        // without checking it again.
        ASSERT_TRUE(show(m));
        pm = component<PlayMusic>();
        ASSERT_TRUE(pm);
    }
    void press(double x, double y) {
        b.h.press(x, y);
        b.h.release(x, y);
    }
    // Gives 0 when there is no channel or its sound is no longer playing. Comparing the result
    // with 2000 or 5000 thus checks both that a sound is heard and which one it is.
    double playingLength() {
        const auto& ch = pm->channel();
        return ch.channel() && ch.channel()->isPlaying() ? ch.current()->length() : 0;
    }
    // The lookup is dereferenced unchecked, so the name must be that of a MovieClip on the page
    // shown.
    rt::MovieClip& clip(const std::string& name) { return *b.page()->childAs<rt::MovieClip>(name); }

    PlayMusic* pm = nullptr;
};

TEST_F(PlayMusicTest, APressCutsTheSoundThatPlaysAndRestartsItsOwn) {
    EXPECT_EQ(voices(), 0u) << "nothing plays before a press";
    press(kMusic1X, kRowY);
    EXPECT_EQ(playingLength(), 2000);
    // Held separately because the next press gives pm another channel, while the old one must
    // still be asked whether it stopped.
    auto first = pm->channel().channel();
    b.h.advance(600);
    press(kMusic2X, kRowY);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(playingLength(), 5000) << "the topmost child is a sound button too";
    EXPECT_DOUBLE_EQ(pm->channel().channel()->position(), 0);
    EXPECT_EQ(voices(), 1u);
    // The 400 and 100 give the playing sound a position other than 0, so a final position of 0
    // proves a restart.
    b.h.advance(400);
    press(kMusic2X, kRowY);
    b.h.advance(100);
    press(kMusic2X, kRowY);
    EXPECT_EQ(voices(), 1u) << "two quick presses: heard once, restarted";
    EXPECT_DOUBLE_EQ(pm->channel().channel()->position(), 0);
}

TEST_F(PlayMusicTest, AMissingSoundIsTracedAtEveryPressAndTheOldOnePlaysOn) {
    press(kMusic2X, kRowY);
    auto playing = pm->channel().channel();
    b.h.advance(1000);
    press(kMusic3X, kRowY);
    press(kMusic3X, kRowY);
    // Two presses give two traces: a missing sound is reported again and not remembered as already
    // reported.
    EXPECT_EQ(traced(noPlayWithout("sound_3")), 2);
    EXPECT_EQ(pm->channel().channel(), playing);
    EXPECT_TRUE(playing->isPlaying());
    EXPECT_DOUBLE_EQ(playing->position(), 1000);
}

TEST_F(PlayMusicTest, NamesAfterThePrefixNameTheSound) {
    press(kMusicX, kRowY);
    EXPECT_EQ(playingLength(), 1500) << "music plays sound_";
    press(kDrumX, kRow2Y);
    EXPECT_EQ(playingLength(), 700) << "a simple button named musicDrum plays sound_Drum";
    // An unchanged line count shows that the press on Music5 did not even look for a sound and
    // report it missing.
    auto lines = b.h.traces().lines().size();
    press(kCaseX, kRow2Y);
    EXPECT_EQ(playingLength(), 700) << "Music5 is no sound button";
    EXPECT_EQ(b.h.traces().lines().size(), lines);
}

TEST_F(PlayMusicTest, ClipButtonsShowTheirHoverFrame) {
    auto& m1 = clip("music1");
    EXPECT_EQ(m1.currentFrame(), 1);
    b.h.move(kMusic1X, kRowY);
    EXPECT_EQ(m1.currentFrame(), 2);
    EXPECT_TRUE(b.h.player().handCursor());
    press(kMusic1X, kRowY);
    EXPECT_EQ(m1.currentFrame(), 2) << "a press changes no frame";
    // y 300 lies below both rows, the lower of which ends at 240, so the pointer leaves music1
    // without entering another sound button.
    b.h.move(kMusic1X, 300);
    EXPECT_EQ(m1.currentFrame(), 1);
    EXPECT_FALSE(clip("Music5").buttonMode());
}

TEST_F(PlayMusicTest, PauseKeepsThePositionAcrossTwoDeactivations) {
    press(kMusic2X, kRowY);
    b.h.advance(3500);
    b.h.move(100, 520);  // the hover sound of a back button plays as well
    EXPECT_EQ(voices(), 2u);
    b.h.player().deactivate();
    EXPECT_EQ(voices(), 0u) << "every sound of the application stops";
    b.h.advance(2000);
    // This deactivation finds nothing playing. It must neither forget the sound to resume nor
    // change its position: 4000 pass in all before the activation, yet 3500 is kept.
    b.h.player().deactivate();
    b.h.advance(2000);
    b.h.player().activate();
    ASSERT_TRUE(pm->channel().channel()->isPlaying());
    EXPECT_DOUBLE_EQ(pm->channel().channel()->position(), 3500);
    EXPECT_EQ(voices(), 1u) << "only the sound button's sound comes back";
    b.h.advance(1500);
    press(kMusic1X, kRowY);
    b.h.player().deactivate();
    b.h.player().activate();
    EXPECT_EQ(playingLength(), 2000) << "a sound cut by a press is not resumed";
    EXPECT_EQ(voices(), 1u);
}

TEST_F(PlayMusicTest, ASoundThatHadEndedOrNeverStartedIsNotHeardOnResume) {
    b.h.move(100, 520);
    b.h.player().deactivate();
    EXPECT_EQ(voices(), 0u) << "a deactivation before any press stops every sound";
    b.h.player().activate();
    EXPECT_EQ(voices(), 0u);
    press(kMusic1X, kRowY);
    // 2500 outlasts the 2000 of sound_1, so the channel is still known to pm but has nothing left
    // to resume.
    b.h.advance(2500);
    b.h.player().deactivate();
    b.h.player().activate();
    EXPECT_EQ(voices(), 0u);
}

TEST_F(PlayMusicTest, LeavingThePageStopsTheSoundAndUnwiresTheButtons) {
    // Fetched while the page is still shown, because its listeners are checked after leave().
    auto music1 = b.page()->getChildByName("music1");
    press(kMusic2X, kRowY);
    leave();
    EXPECT_EQ(voices(), 0u);
    EXPECT_FALSE(music1->hasEventListener(rt::ev::mouseDown));
    EXPECT_FALSE(music1->hasEventListener(rt::ev::mouseOver));
    EXPECT_FALSE(music1->hasEventListener(rt::ev::mouseOut));
}

}  // namespace
