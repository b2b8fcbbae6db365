// The animation-movie player on its content page: item movies of the book's swf/ folder loaded through the
// real loader, driven through the pointer and frame ticks.
#include <gtest/gtest.h>

#include "PlayerPage.h"
#include "media/MoviePlayer.h"
#include "media/SwfPlayer.h"
#include "rt/AudioEngine.h"
#include "shell/ComponentRegistry.h"
#include "support/FakeVideoStream.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using namespace playerpage;
using textbook::BarId;
using textbook::SwfPlayer;

namespace {

// The animation player's page bar: TIMELINE_MAX = 323 + 283 - 10.
constexpr double kMin = 323, kMax = 596;

// The box of 275 by 200 is half the 550 by 400 stage of a.movie, which gives the scale of 0.5 that
// the tests expect.
Options swfPage(const std::string& item = "a.movie") {
    Options o;
    o.kind = "loadSwf";
    o.item = item;
    o.aniW = 275;
    o.aniH = 200;
    return o;
}

class SwfPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The frame counts 200, 50 and 1 tell the movies apart once loaded. b.movie also has a
        // smaller stage, so a fit left over from a.movie would show.
        book.b.write("swf/a.movie", itemMovie(200));
        book.b.write("swf/b.movie", itemMovie(50, 400, 300));
        book.b.write("swf/one.movie", itemMovie(1));
    }
    // Without the turn the player would still have no movie. The result is null when the page
    // shown has no SwfPlayer, and a pointer from an earlier call should not be used after the next
    // page is shown.
    SwfPlayer* show(const Options& o, int content = 7) {
        book.show(o, content);
        h().turn();  // the item movie's load completes
        return book.component<SwfPlayer>();
    }
    // Looks the player up at each call, so it follows page changes and item switches. It must not
    // be called while an item loads or after a load failed, since movie() is null then.
    rt::MovieClip& movie() { return *book.component<SwfPlayer>()->movie(); }
    testsupport::Harness& h() { return book.b.h; }

    PlayerBook book;
};

TEST_F(SwfPlayerTest, EverySeekSendsTheMovieToItsShareOfTheFramesAndPlays) {
    auto* sp = show(swfPage());
    ASSERT_TRUE(sp && sp->movie());
    EXPECT_TRUE(h().traces().contains("歡迎光臨SWF播放器"));
    EXPECT_TRUE(h().traces().contains(kMovieLoaded));
    EXPECT_EQ(movie().currentFrame(), 1);
    EXPECT_FALSE(movie().isPlaying()) << "held at frame 1 until play";
    EXPECT_EQ(sp->bar().timelineMax(BarId::Page), kMax);
    h().ticks(1);
    // The range is 596 - 323 = 273, so one frame of 200 moves the knob by 1.365, to 324.365.
    EXPECT_DOUBLE_EQ(book.knobX(), kMin + (kMax - kMin) / 200) << "frame 1 is one frame's share in";

    struct Case {
        const char* what;
        std::function<void()> act;
        int movieFrame, pageBar, maxBar;
    };
    // The movie frame is the knob's share of the range times 200. For 591 that is 268 / 273 * 200
    // = 196.3, so frame 196; for 450 it is 127 / 273 * 200 = 93.04, so frame 93. A share of 0
    // gives frame 1, as frames count from 1, and a pointer left of the bar is held to its start.
    const Case cases[] = {
        {"knob released at the end of its range", [&] { book.dragKnob(591); }, 196, 30, 20},
        {"bar pressed at 450", [&] { book.pressBar(450); }, 93, 14, 14},
        {"bar pressed at its start", [&] { book.pressBar(kMin); }, 1, 1, 1},
        {"knob released left of the bar", [&] { book.dragKnob(kMin - 40); }, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Pausing first makes the playing checks below prove that the seek itself started the
        // movie.
        book.pause();
        c.act();
        EXPECT_EQ(movie().currentFrame(), c.movieFrame);
        EXPECT_EQ(book.frameOf("mc_timebar"), c.pageBar);
        EXPECT_EQ(book.maxFrameOf("mc_timebar"), c.maxBar);
        EXPECT_TRUE(movie().isPlaying());
        EXPECT_TRUE(sp->isPlaying());
        // Even the case that seeks to frame 196 only reaches 197 here, so playback does not end
        // between cases.
        h().ticks(1);
    }
}

TEST_F(SwfPlayerTest, BothPlayersKeepWholeBoundsWithTheEndMeasuredFromTheWholeStart) {
    // Knobs at x 323.7 and -246.5 over bars 283.5 and 526 wide.
    struct Case {
        const char* kind;
        double min, max, maxMin, maxMax;
    };
    // The fractions show the order of rounding. The loadSwf end is 323 + 283.5 - 10 = 596.5, cut
    // to 596; measured from 323.7 it would be 597.2 and give 597. The start -246.5 becomes -246,
    // so it is cut toward zero and not rounded down to -247.
    for (const Case& c : {Case{"loadSwf", 323, 596, -246, 280}, Case{"loadVideo", 323, 601, -246, 285}}) {
        SCOPED_TRACE(c.kind);
        Options o = swfPage();
        o.kind = c.kind;
        o.knobX = 323.7;
        o.barWidth = 283.5;
        o.maxKnobX = -246.5;
        book.show(o);
        // The page has one of the two players, depending on the kind, and the lookup for the other
        // gives null. Both expose the same type of bar, so one set of checks serves for both.
        auto* swf = book.component<SwfPlayer>();
        auto* video = book.component<textbook::MoviePlayer>();
        ASSERT_TRUE(swf || video);
        const textbook::MediaControlBar& bar = swf ? swf->bar() : video->bar();
        EXPECT_EQ(bar.timelineMin(BarId::Page), c.min);
        EXPECT_EQ(bar.timelineMax(BarId::Page), c.max);
        EXPECT_EQ(bar.timelineMin(BarId::Max), c.maxMin);
        EXPECT_EQ(bar.timelineMax(BarId::Max), c.maxMax);
        EXPECT_EQ(book.knobX(), c.min) << "the knob starts at the whole start";
    }
}

TEST_F(SwfPlayerTest, TheMovieIsStretchedOverTheBoxAndFullSizeUsesItsStage) {
    // Without maxBg the two axes are stretched separately, to 800 / 550 and 600 / 400 = 1.5. With
    // it the width's scale is used for both, so the picture is 400 * 800 / 550 = 581.82 high and
    // is centred at y (600 - 581.82) / 2 = 9.09.
    for (bool backdrop : {false, true}) {
        SCOPED_TRACE(backdrop ? "with maxBg" : "without maxBg");
        auto o = swfPage();
        o.maxBg = backdrop;
        show(o, backdrop ? 8 : 7);
        auto ani = book.child("mc_ani");
        EXPECT_DOUBLE_EQ(ani->scaleX(), 0.5);
        EXPECT_DOUBLE_EQ(ani->scaleY(), 0.5);
        EXPECT_TRUE(h().traces().contains("width:550   height400"));
        EXPECT_TRUE(h().traces().contains("width2:800   height600"));
        EXPECT_EQ(movie().parent()->parent(), ani.get()) << "the holder sits in the box";

        h().click(kMaxX + 5, kMaxY + 5);
        EXPECT_TRUE(h().traces().contains("1:800   600"));
        EXPECT_TRUE(h().traces().contains("2:550   400"));
        EXPECT_DOUBLE_EQ(ani->scaleX(), 800.0 / 550);
        EXPECT_DOUBLE_EQ(ani->scaleY(), backdrop ? 800.0 / 550 : 1.5);
        EXPECT_EQ(ani->x(), 0);
        EXPECT_NEAR(ani->y(), backdrop ? 9.0909 : 0, 1e-4);
        // The button back to normal size sits inside the full-size bar, so the bar's position is
        // added to the button's own. The box must then regain its old place as well as its scale.
        h().click(kMaxBarX + kMinX + 5, kMaxBarY + kMaxTransportY + 5);
        EXPECT_DOUBLE_EQ(ani->scaleX(), 0.5);
        EXPECT_EQ(ani->x(), 40);
        EXPECT_EQ(ani->y(), 80);
    }
}

TEST_F(SwfPlayerTest, TheLastFrameEndsPlaybackAndTheSwitchStartsEitherItemAgain) {
    auto o = swfPage("a.movie_b.movie");
    o.itemSwitch = true;
    auto* sp = show(o);
    EXPECT_EQ(book.frameOf("btn_one"), 2);
    book.play();
    // From frame 1, 150 ticks lead to frame 151 and 49 more to frame 200, the last. The first
    // check shows the knob well along its range, so its later return to kMin is a real reset.
    h().ticks(150);
    EXPECT_GT(book.knobX(), kMin + 150);
    h().ticks(49);
    EXPECT_EQ(movie().currentFrame(), 1) << "sent to frame 1 on arriving at its last";
    EXPECT_FALSE(movie().isPlaying());
    EXPECT_FALSE(sp->isPlaying());
    EXPECT_EQ(book.knobX(), kMin);
    EXPECT_EQ(book.maxKnobX(), kMaxKnobX);
    EXPECT_EQ(book.frameOf("mc_timebar"), 1);
    EXPECT_EQ(book.frameOf("btn_one"), 1);
    EXPECT_EQ(book.frameOf("btn_two"), 1);
    h().ticks(3);
    EXPECT_EQ(movie().currentFrame(), 1);

    // When playback ends neither button is selected, so the item that was just shown can be chosen
    // again. Unlike the first item of the page, a switched one plays without a press on play.
    h().click(kOneX + 5, kOneY + 5);
    h().turn();
    EXPECT_EQ(movie().totalFrames(), 200) << "the item that just ended loads again";
    EXPECT_TRUE(movie().isPlaying());
    EXPECT_EQ(book.frameOf("btn_one"), 2);
}

TEST_F(SwfPlayerTest, ASeekToTheEndEndsPlaybackAsArrivingThereDoes) {
    auto o = swfPage("a.movie_b.movie");
    o.itemSwitch = true;
    auto* sp = show(o);
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    // The cases share one page, so each starts from the ended state that the one before it left.
    // The second calls play() to cover a movie that is really running, and the last two go past
    // kMax to show that the position is held to the end.
    const Case cases[] = {
        {"bar pressed at its end while paused", [&] { book.pressBar(kMax); }},
        {"bar pressed past its end while playing",
         [&] {
             book.play();
             h().ticks(3);
             book.pressBar(kMax + 8);
         }},
        {"knob released with the pointer past the end", [&] { book.dragKnob(kMax + 60); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        // The checks follow one tick, so they hold whether the end is noticed during the seek or
        // at the next frame check.
        h().ticks(1);
        EXPECT_EQ(movie().currentFrame(), 1);
        EXPECT_FALSE(movie().isPlaying());
        EXPECT_FALSE(sp->isPlaying());
        EXPECT_EQ(book.knobX(), kMin);
        EXPECT_EQ(book.frameOf("mc_timebar"), 1);
        EXPECT_EQ(book.frameOf("btn_one"), 1) << "neither switch button looks selected";
        EXPECT_EQ(book.frameOf("btn_two"), 1);
        h().ticks(5);
        EXPECT_EQ(movie().currentFrame(), 1) << "it does not play on from frame 1";
    }
}

TEST_F(SwfPlayerTest, OnlyTheLoadStartedLastBecomesTheMovieAndItIsFittedAgain) {
    auto o = swfPage("a.movie_b.movie");
    o.itemSwitch = true;
    show(o);
    // No turn runs between these clicks, so three loads are under way together: b, a and b again.
    // If an older one were also accepted, its frame count or an extra holder would show below.
    h().click(kOneX + 5, kTwoY + 5);
    h().click(kOneX + 5, kOneY + 5);
    h().click(kOneX + 5, kTwoY + 5);
    EXPECT_FALSE(book.component<SwfPlayer>()->movie()) << "no movie while loading";
    book.play();
    book.pressBar(450);  // the controls still answer
    h().turn();
    EXPECT_EQ(movie().totalFrames(), 50);
    EXPECT_TRUE(movie().isPlaying()) << "a switched item plays from its frame 1";
    // The press at 450 during the load is not carried over to the new movie; its share of 50
    // frames would have been frame 23.
    EXPECT_EQ(movie().currentFrame(), 1);
    auto ani = book.child("mc_ani");
    EXPECT_DOUBLE_EQ(ani->scaleX(), 275.0 / 400);
    EXPECT_DOUBLE_EQ(ani->scaleY(), 200.0 / 300);
    EXPECT_EQ(ani->numChildren(), 2) << "its own drawing and one holder";
}

// Frame 1 is also the last frame, so the first tick already ends playback and detaches the
// progress display. play() sets the playing state again, but it lasts only until the next tick.
TEST_F(SwfPlayerTest, AOneFrameMovieEndsAtEachCheck) {
    auto* sp = show(swfPage("one.movie"));
    h().ticks(1);
    EXPECT_FALSE(sp->bar().progressAttached());
    book.play();
    EXPECT_TRUE(sp->isPlaying());
    h().ticks(1);
    EXPECT_FALSE(sp->isPlaying());
    EXPECT_EQ(movie().currentFrame(), 1);
}

// The start flag that content pages never set, and the explanation sound that overrides it.
class AutoStartSwf : public SwfPlayer {
  public:
    using SwfPlayer::SwfPlayer;
    // Replaces the usual start so that the movie runs as soon as it has loaded. at(0) throws on an
    // empty file list, so the page must name an item.
    void init(const textbook::ActivityArgs& a) override {
        SwfPlayer::init(a.files.at(0), "", textbook::PlayerStart::AtOnce);
    }
};

TEST_F(SwfPlayerTest, TheStartFlagPlaysAtOnceUnlessTheExplanationHoldsIt) {
    auto& registry = textbook::ComponentRegistry::global();
    // Copied before add() puts the substitute under the same kind, and used again at the end to
    // restore the entry. The registry is global, so a substitute left there would reach later
    // tests; a check that leaves the test early would skip that last line.
    const textbook::KindStart start = registry.find("loadSwf")->start;  // the page hands it its movie
    registry.add<AutoStartSwf>("loadSwf", start);
    show(swfPage());
    EXPECT_TRUE(movie().isPlaying());
    h().ticks(5);
    EXPECT_EQ(movie().currentFrame(), 6);

    auto o = swfPage();
    o.explain = true;
    auto* sp = show(o, 8);
    EXPECT_FALSE(movie().isPlaying()) << "the explanation holds it at frame 1";
    EXPECT_TRUE(sp->explanationPlaying());
    h().advance(1000);
    book.play();
    h().ticks(4);
    EXPECT_EQ(movie().currentFrame(), 5);
    EXPECT_TRUE(sp->explanationPlaying()) << "both play together";
    registry.add<SwfPlayer>("loadSwf", start);
}

TEST_F(SwfPlayerTest, SoundButtonsWorkOnlyWithMusic1AndOverlap) {
    auto o = swfPage();
    o.music = {"music1", "music2", "music3"};
    o.musicSounds = {"music_1", "music_2"};
    show(o);
    auto& audio = h().audio();
    // Channels are counted against this value because the page may have sounds of its own alive.
    const auto before = audio.liveChannels();
    auto at = [](int i) { return std::make_pair(525.0, 115.0 + 40 * i); };
    // The second click does not cut the first sound, so two channels are added, not one.
    h().click(at(1).first, at(1).second);
    h().click(at(1).first, at(1).second);
    EXPECT_EQ(audio.liveChannels(), before + 2) << "two overlapping copies of music_2";
    h().click(at(2).first, at(2).second);
    EXPECT_TRUE(h().traces().contains(noPlayWithout("music_3")));
    EXPECT_EQ(audio.liveChannels(), before + 2);
    h().move(at(0).first, at(0).second);
    EXPECT_EQ(book.frameOf("music1"), 2);
    h().move(300, 300);
    EXPECT_EQ(book.frameOf("music1"), 1);

    // music2 now takes the first place in the list and so the position at(0). Its sound music_2 is
    // still supplied, so the silence can only come from the absence of music1.
    o.music = {"music2", "music3"};
    show(o, 8);
    const auto without = audio.liveChannels();
    h().click(at(0).first, at(0).second);
    EXPECT_EQ(audio.liveChannels(), without) << "no music1: no sound buttons";
}

TEST_F(SwfPlayerTest, DeactivateStopsTheMovieAndActivatePlaysOnOnlyWhatWasPlaying) {
    show(swfPage());
    auto& p = h().player();
    book.play();
    h().ticks(10);
    p.deactivate();
    const int frame = movie().currentFrame();
    h().ticks(5);
    EXPECT_EQ(movie().currentFrame(), frame);
    // Activation goes on from the frame where the movie stopped: the five ticks in between count
    // for nothing, and two ticks later it is two frames further.
    p.activate();
    h().ticks(2);
    EXPECT_EQ(movie().currentFrame(), frame + 2);
    book.pause();
    p.deactivate();
    p.activate();
    h().ticks(2);
    EXPECT_EQ(movie().currentFrame(), frame + 2) << "a paused movie stays paused";
}

TEST_F(SwfPlayerTest, TheVolumeReachesTheMovieAndTheNextPlayer) {
    show(swfPage());
    h().click(kVolumeX + 5, kVolumeY + 5);
    h().click(kVolumeX + 12, kVolumeY - 64);
    EXPECT_DOUBLE_EQ(movie().soundVolume(), 0.5);
    // A new page means a new player and a new movie, so the 0.5 has to come from the shell, which
    // keeps the volume between pages.
    show(swfPage(), 8);
    EXPECT_DOUBLE_EQ(book.b.shell().nowVolume(), 0.5);
    EXPECT_DOUBLE_EQ(movie().soundVolume(), 0.5) << "applied to the movie as it loads";
    // Must exist before the next page is shown, so that the video player created there gets a fake
    // stream whose volume can be read.
    testsupport::FakeVideoStreams fakes;
    show(Options{}, 9);
    EXPECT_DOUBLE_EQ(fakes.last().volume(), 0.5);
}

TEST_F(SwfPlayerTest, AnItemThatIsNoMovieLoadsNothingAndTheControlsStillAnswer) {
    book.b.write("swf/junk.movie", {1, 2, 3, 4, 5});
    // The missing file first: it writes no trace, so the junk's trace is its own.
    for (const char* item : {"missing.movie", "junk.movie"}) {
        SCOPED_TRACE(item);
        auto* sp = show(swfPage(item), std::string(item) == "junk.movie" ? 7 : 8);
        ASSERT_TRUE(sp);
        EXPECT_EQ(h().traces().contains(kWrongPath), std::string(item) == "junk.movie");
        EXPECT_FALSE(sp->movie());
        book.play();
        book.pressBar(450);
        book.dragKnob(500);
        h().click(kMaxX + 5, kMaxY + 5);
        h().ticks(3);
        // The playing state belongs to the player and not to the movie, so play() sets it even
        // when nothing was loaded, and three ticks without a movie do not count as reaching the
        // end.
        EXPECT_TRUE(sp->isPlaying());
        EXPECT_EQ(book.child("mc_ani")->x(), 0) << "full size works without a movie";
    }
}

TEST_F(SwfPlayerTest, TheFullSizeBarSeeksInItsOwnCoordinatesAndItsKnobDragHoldsTheHideTimer) {
    show(swfPage());
    h().click(kMaxX + 5, kMaxY + 5);
    auto maxBar = book.child("maxBar");
    h().advance(2000);
    // The knob's x is in the bar's own coordinates, so the bar's position is added to get the
    // pointer's. The 2000 before this press and the 4000 after it would together outlast the hide
    // timer if the drag did not hold it.
    h().press(kMaxBarX + book.maxKnobX(), kMaxBarY + kMaxKnobY);
    h().advance(4000);
    EXPECT_TRUE(maxBar->visible()) << "held while the knob is dragged";
    // Half the bar's width from the knob's start is a share of one half, so the movie goes to
    // frame 100 of 200.
    const double half = kMaxKnobX + kMaxBarWidth / 2;
    h().release(kMaxBarX + half, kMaxBarY + kMaxKnobY);
    EXPECT_EQ(movie().currentFrame(), 100);
    EXPECT_EQ(book.frameOf("mc_timebar"), 16);
    // The release starts the full delay again: the bar is still there after 2900 and gone at 3100.
    // Had the click in between armed the timer anew or stopped it, the bar would still be visible
    // at the last check.
    h().advance(2900);
    EXPECT_TRUE(maxBar->visible());
    // A press on the full-size bar's progress bar neither stops nor arms the timer.
    h().click(kMaxBarX + half, kMaxBarY + kMaxBarTrackY + 6);
    h().advance(200);
    EXPECT_FALSE(maxBar->visible());
}

}  // namespace
