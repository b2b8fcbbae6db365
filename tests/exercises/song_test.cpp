// The song page with timed pictures on a page shown by the shell: the song clip run by frame ticks, paused
// and resumed with the application, and its sub-page step.
#include <set>

#include "TimedPagesFixture.h"
#include "exercises/Custom12.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using namespace textbook;
using namespace timedpages;

namespace {

constexpr int kSongFrames = 400;
// The point tapped for btn_down, which is placed 50 to the left and 20 above it, at (300, 300).
constexpr double kDownX = 350, kDownY = 320;
// The page's own timeline dispatches "changeView" on its frame 10 (a script of the page author's).
constexpr int kAuthorChange = 10;

// Each test calls showSong() first, which sets c12; the other helpers read the clips of the page
// then on show.
class SongPageTest : public PageTest {
  protected:
    // Returns nothing because ASSERT_TRUE can only be used in a void function; the component is
    // left in c12 instead. Names in omit are not placed on the page, though their symbols stay in
    // its library.
    void showSong(bool authorChange = false, const std::set<std::string>& omit = {}) {
        auto m = contentPage("custom12", "content4");
        m.rect("first", 200, 150, 0x88CCEE).rect("second", 200, 150, 0xEECC88);
        m.clip("picture", timeline(2, {placement("first", "", 0, 0, 1, 1), placement("second", "", 0, 0, 2, 2)}));
        // Lasts 400 * 1000 / 24 + 500, about 17167 ms: half a second longer than the song's frames
        // at 24 a second, so the sound does not run out before the clip does.
        m.sound("tune", wavBytes(kSongFrames * 1000.0 / 24 + 500));
        // The song waits on frame 1, and its author stops it on frame 278 and at its end: the first stop
        // gives way to the exercise's hook.
        mv::Timeline song = timeline(kSongFrames, {},
                                     {{1, {mv::action::Stop{}}},
                                      {Custom12::kFirstChange, {mv::action::Stop{}}},
                                      {kSongFrames, {mv::action::Stop{}}}});
        song.sound = mv::BoundSound{"tune", 1};
        m.clip("songClip", song);
        auto put = [&](const std::string& sym, const std::string& name, double x, double y) {
            if (!omit.count(name)) m.place(sym, name, x, y);
        };
        put("songClip", "bgm", 0, 0);
        put("picture", "mc1", 100, 100);
        put("picture", "mc2", 400, 100);
        put("navClip", "btn_down", kDownX - 50, kDownY - 20);
        // Only here does the page get frames of its own. The stop on frame 10 holds it there, so
        // the event is not sent again by a loop.
        if (authorChange) {
            m.frames(kAuthorChange);
            m.action(kAuthorChange, mv::action::Dispatch{"changeView", false}).action(kAuthorChange, mv::action::Stop{});
        }
        ASSERT_TRUE(showAs("4", m));
        c12 = component<Custom12>();
        ASSERT_TRUE(c12);
    }
    int songFrame() { return frameOf("bgm"); }
    // Frame and shown state of both pictures: {mc1 frame, mc1 shown, mc2 frame, mc2 shown}.
    std::tuple<int, bool, int, bool> pictures() {
        return {frameOf("mc1"), shown("mc1"), frameOf("mc2"), shown("mc2")};
    }
    // Ticks until the song stands on `frame`.
    void songTo(int frame) { b.h.ticks(frame - songFrame()); }

    Custom12* c12 = nullptr;
};

// The first change moves mc1 to its second picture and hides mc2; the second hides mc1 and shows
// mc2 on its own second picture.
const std::tuple<int, bool, int, bool> kStart{1, true, 1, true}, kFirst{2, true, 1, false},
    kSecond{2, false, 2, true};

TEST_F(SongPageTest, ThePicturesChangeWhenTheSongReachesItsFrames278And354) {
    showSong();
    EXPECT_EQ(songFrame(), 2) << "the song starts at its frame 2";
    EXPECT_TRUE(clip("bgm")->isPlaying());
    EXPECT_EQ(voices(), 1u) << "the song sounds";
    // Stops one frame short, at 277, so that the single tick after it pins the change to frame 278
    // exactly.
    songTo(Custom12::kFirstChange - 1);
    EXPECT_EQ(pictures(), kStart);
    b.h.ticks(1);
    EXPECT_EQ(pictures(), kFirst);
    EXPECT_TRUE(clip("bgm")->isPlaying()) << "the hook takes the place of the author's stop";
    songTo(Custom12::kSecondChange - 1);
    EXPECT_EQ(pictures(), kFirst);
    b.h.ticks(1);
    EXPECT_EQ(pictures(), kSecond);
    songTo(kSongFrames);
    EXPECT_EQ(pictures(), kSecond);
}

TEST_F(SongPageTest, TheBackgroundHoldsTheSongAndItsPicturesBack) {
    showSong();
    songTo(100);
    b.h.player().deactivate();
    EXPECT_FALSE(clip("bgm")->isPlaying());
    EXPECT_EQ(voices(), 0u);
    // Five seconds would be some 120 frames at 24 a second, so a song still running could not be
    // found on frame 100.
    b.h.advance(5000);
    EXPECT_EQ(songFrame(), 100);
    b.h.player().activate();
    EXPECT_TRUE(clip("bgm")->isPlaying());
    EXPECT_EQ(voices(), 1u);
    // From frame 100 these 177 ticks lead to 277, the last frame before the change.
    b.h.ticks(Custom12::kFirstChange - 101);
    EXPECT_EQ(pictures(), kStart) << "the change comes as late as the pause was long";
    b.h.ticks(1);
    EXPECT_EQ(pictures(), kFirst);
}

TEST_F(SongPageTest, AComingBackOnTheSongsLastFrameLeavesItStopped) {
    showSong();
    songTo(kSongFrames);
    ASSERT_FALSE(clip("bgm")->isPlaying());
    b.h.player().deactivate();
    b.h.player().activate();
    // A song wrongly set going by the resume would have left frame 400 within these ticks.
    b.h.ticks(3);
    EXPECT_FALSE(clip("bgm")->isPlaying());
    EXPECT_EQ(songFrame(), kSongFrames);
}

TEST_F(SongPageTest, AChangeViewFromElsewhereMakesTheNextChange) {
    showSong(true);
    // Nine ticks take the page's timeline from frame 1 to 10, while the song is still far from its
    // frame 278.
    b.h.ticks(kAuthorChange - 1);
    EXPECT_EQ(pictures(), kFirst) << "the author's event makes the first change at once";
    songTo(Custom12::kFirstChange);
    EXPECT_EQ(pictures(), kSecond) << "so the song's frame 278 makes the second";
    songTo(Custom12::kSecondChange);
    EXPECT_EQ(pictures(), kSecond) << "and frame 354 changes nothing more";
    // Three triggers came, from the author, frame 278 and frame 354, yet the count ends at 2:
    // changes go by their order and not by the frame that asks for them.
    EXPECT_EQ(c12->count(), 2);
}

TEST_F(SongPageTest, WithoutTheSongThePicturesStillFollowTheEvent) {
    showSong(true, {"bgm", "mc2"});
    EXPECT_EQ(traced(pageHasNo("custom12", "bgm")), 1);
    EXPECT_EQ(traced(pageHasNo("custom12", "mc2")), 1);
    // With no song to hold or resume, the pause and return must pass without disturbing the
    // pictures.
    b.h.player().deactivate();
    b.h.player().activate();
    b.h.ticks(kAuthorChange - 1);
    // Only mc1 is there to show the change; the missing mc2 does not keep it from moving on.
    EXPECT_EQ(frameOf("mc1"), 2);
}

TEST_F(SongPageTest, TheDownButtonOpensTheFirstSubPageCarryingNoTool) {
    showSong();
    // The sub-page has to be in the book before the tap that opens it. It is built without any
    // clips, which is why its component reports bgm as missing below.
    b.write("page/5-1-1-41.movie", contentPage("custom12", "content41").bytes());
    tap(kDownX, kDownY);
    b.settle();
    EXPECT_EQ(traced(opensPageWithKind("content41", 0)), 1);
    EXPECT_EQ(loadItem(), "content41");
    EXPECT_EQ(traced(pageHasNo("custom12", "bgm")), 1) << "the next page started";
}

}  // namespace
