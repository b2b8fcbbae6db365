// The video player on its content page, driven through the pointer and the clock: real tiny clips where
// a file can make the case, the scripted stream where it cannot.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PlayerPage.h"
#include "media/MoviePlayer.h"
#include "rt/AudioEngine.h"
#include "rt/ClassRegistry.h"
#include "support/FakeVideoStream.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using namespace playerpage;
using testsupport::FakeVideoStream;
using testsupport::FakeVideoStreams;
using textbook::MoviePlayer;

namespace {

// The video player's page bar: TIMELINE_MAX = 323 + 283 - 5.
constexpr double kMin = 323, kMax = 601;

// The fixture for the video player in the standard book. Tests show a page, press its controls at
// stage positions and compare the stream's time with knobs, bar frames and cover. The clock moves
// the stream, and a tick afterwards brings the display up to date.
class MoviePlayerTest : public ::testing::Test {
  protected:
    // A missing player is reported but doesn't end the test, and null is returned. A test that
    // shows several pages passes a new content number for each, so that each has its own page
    // file.
    MoviePlayer* show(Options o = {}, int content = 7) {
        book.show(o, content);
        auto* mp = book.component<MoviePlayer>();
        EXPECT_TRUE(mp) << "the page starts a video player";
        h().turn();
        return mp;
    }
    // v1 is the two-second clip and v2 the one-second clip. Call it before show(), which starts
    // the player on the file.
    void writeClips() {
        book.b.write("video/v1.mp4", fileBytes(realClip(2)));
        book.b.write("video/v2.mp4", fileBytes(realClip(1)));
    }
    testsupport::Harness& h() { return book.b.h; }
    // Needs a player that has its stream; there is no null check.
    const rt::VideoStream& stream(MoviePlayer* mp) { return *mp->videoStream(); }

    PlayerBook book;
};

TEST_F(MoviePlayerTest, HeldAtItsStartUntilPlayThenPauseAndStop) {
    writeClips();
    Options o;
    o.cover = true;
    auto* mp = show(o);
    ASSERT_TRUE(mp);
    EXPECT_TRUE(h().traces().contains("welcome to Video"));
    // The surface takes the size mc_ani shows and sits inside it, on top.
    EXPECT_EQ(mp->video()->width(), 320);
    EXPECT_EQ(mp->video()->height(), 200);
    EXPECT_EQ(mp->video()->parent(), book.child("mc_ani").get());
    EXPECT_TRUE(mp->video()->smoothing());

    h().advance(500);
    EXPECT_DOUBLE_EQ(stream(mp).time(), 0) << "held at its start";
    ASSERT_TRUE(mp->video()->picture()) << "the first picture stands still";
    EXPECT_NEAR(mp->totalTime(), 2, 0.05);
    EXPECT_EQ(book.knobX(), kMin);
    EXPECT_EQ(book.frameOf("mc_timebar"), 1);
    EXPECT_FALSE(book.child("mc_block")->visible());

    book.play();
    EXPECT_TRUE(h().traces().contains("play"));
    EXPECT_TRUE(mp->opened());
    h().advance(1000);
    h().ticks(1);
    double t = stream(mp).time();
    EXPECT_NEAR(t, 1, 0.05);
    // About half here: the page knob stands near 323 + 278 * 0.5 * 0.97 = 457.8. The span is 278,
    // from 323 to 601.
    double p = t / mp->totalTime();
    // The knobs follow at 0.97 of the played share, the bars at int(30 p) + 1.
    EXPECT_NEAR(book.knobX(), kMin + (kMax - kMin) * p * 0.97, 1e-9);
    // The span of the full-size knob is its bar's width plus 5, 531, so half gives about -246 +
    // 531 * 0.5 * 0.97 = 11.5.
    EXPECT_NEAR(book.maxKnobX(), kMaxKnobX + (kMaxKnobX + kMaxBarWidth + 5 - kMaxKnobX) * p * 0.97, 1e-9);
    EXPECT_EQ(book.frameOf("mc_timebar"), int(30 * p) + 1);
    // The full-size bar uses the same factor of 30 although its clip has 20 frames; near the half
    // both stand at about frame 16.
    EXPECT_EQ(book.maxFrameOf("mc_timebar"), int(30 * p) + 1);

    book.pause();
    h().advance(500);
    EXPECT_DOUBLE_EQ(stream(mp).time(), t) << "paused where it stood";

    book.stop();
    EXPECT_TRUE(book.child("mc_block")->visible());
    EXPECT_EQ(book.knobX(), kMin);
    EXPECT_EQ(book.frameOf("mc_timebar"), 1);
    EXPECT_FALSE(mp->opened());
    // Time passes with the video stopped, to show that neither the stream nor the display moves
    // away from the start.
    h().advance(300);
    EXPECT_DOUBLE_EQ(stream(mp).time(), 0);
    EXPECT_EQ(book.knobX(), kMin) << "the display goes on, at the start";

    book.play();
    EXPECT_FALSE(book.child("mc_block")->visible());
    h().advance(400);
    EXPECT_NEAR(stream(mp).time(), 0.4, 0.05);
}

TEST_F(MoviePlayerTest, APressOnTheBarSeeksAndTheBarFollowsTheTime) {
    writeClips();
    auto* mp = show();
    // The middle of the span: 323 + 139 = 462, well inside the bar's picture.
    const double x = kMin + (kMax - kMin) / 2;
    book.pressBar(x);
    // The first press opens the file, then seeks and plays.
    for (const char* line : {"yoyo3", "yoyo1", "yoyo2"}) EXPECT_TRUE(h().traces().contains(line)) << line;
    // The press puts the knob exactly under the pointer; the factor 0.97 comes in once the display
    // follows the time again.
    EXPECT_EQ(book.knobX(), x);
    EXPECT_EQ(book.frameOf("mc_timebar"), 15) << "int(0.5 * 30), without the + 1";
    h().turn();
    EXPECT_NEAR(stream(mp).time(), mp->totalTime() / 2, 0.01);
    // From the half of a two-second clip, 250 ms more is 1.25 / 2 = 0.625. That is above 0.6,
    // which shows that the video plays on from the seek.
    h().advance(250);
    h().ticks(1);
    double p = stream(mp).time() / mp->totalTime();
    EXPECT_GT(p, 0.6);
    EXPECT_NEAR(book.knobX(), kMin + (kMax - kMin) * p * 0.97, 1e-9);
    EXPECT_EQ(book.frameOf("mc_timebar"), int(30 * p) + 1);
}

TEST_F(MoviePlayerTest, TheKnobDragStopsShortOfTheEndAndTheEndResetsTheBar) {
    writeClips();
    auto* mp = show();
    book.play();
    h().advance(300);
    h().ticks(1);
    // The press pauses the stream and yet sets the playing flag, so the flag alone doesn't tell
    // whether time is moving.
    h().press(book.knobX(), kKnobY);
    EXPECT_TRUE(mp->isPlaying()) << "a knob press sets the playing flag";
    const double held = stream(mp).time();
    h().move(kMin + 100, kKnobY);
    EXPECT_EQ(book.knobX(), kMin + 100);
    // Far right of the bar, to reach the limit: 601 - 5 = 596.
    h().move(790, kKnobY);
    EXPECT_EQ(book.knobX(), kMax - 5) << "the drag stops 5 pixels short of TIMELINE_MAX";
    h().advance(500);
    EXPECT_DOUBLE_EQ(stream(mp).time(), held) << "paused while dragging";
    EXPECT_EQ(book.knobX(), kMax - 5) << "the display waits for the release";
    h().release(790, kKnobY);
    h().turn();
    // 273 / 278 = 0.982, or about 1.96 s of the two-second clip. Some 40 ms are then left, so the
    // 200 ms below run into the end.
    const double f = (kMax - 5 - kMin) / (kMax - kMin);
    EXPECT_NEAR(stream(mp).time(), f * mp->totalTime(), 0.01)
        << "the seek comes from the knob, not the pointer";

    // The end: the first picture, the bars at their start, nothing moves until the next press.
    h().advance(200);
    EXPECT_TRUE(h().traces().contains("finish"));
    h().advance(300);
    EXPECT_FALSE(mp->isPlaying());
    EXPECT_FALSE(mp->opened());
    EXPECT_DOUBLE_EQ(stream(mp).time(), 0);
    EXPECT_EQ(book.knobX(), kMin);
    EXPECT_EQ(book.maxKnobX(), kMaxKnobX);
    EXPECT_EQ(book.frameOf("mc_timebar"), 1);
    // The display no longer follows the stream, which is why the bar can't move until the next
    // press.
    EXPECT_FALSE(mp->bar().progressAttached());
    book.play();
    h().advance(500);
    EXPECT_NEAR(stream(mp).time(), 0.5, 0.05) << "the next play press opens it again from its start";
}

TEST_F(MoviePlayerTest, TheTwoVideoSwitch) {
    // Has to exist before show(): the player takes its stream when the page starts.
    FakeVideoStreams fakes;
    Options o;
    o.item = "v1.mp4_v2.mp4";
    o.itemSwitch = true;
    auto* mp = show(o);
    // One stream serves both videos, so this reference stays good across the switch and its list
    // of plays grows with each opening.
    auto& s = fakes.last();
    EXPECT_EQ(s.plays.size(), 1u);
    EXPECT_FALSE(s.isPaused()) << "a page with the switch plays at once";
    EXPECT_EQ(book.frameOf("btn_one"), 2);
    EXPECT_EQ(book.frameOf("btn_two"), 1);
    h().advance(1000);
    book.b.h.click(kOneX + 5, kOneY + 5);
    EXPECT_EQ(s.plays.size(), 1u) << "the selected item's button does nothing";
    // The knob has moved with the time, so the press on the selected button didn't reset the bar
    // either.
    h().ticks(1);
    EXPECT_GT(book.knobX(), kMin);

    // Set before the press, so that the opening of the second video already reports the new
    // length.
    s.duration = 0.5;  // the second video is the shorter one
    book.b.h.click(kOneX + 5, kTwoY + 5);
    EXPECT_EQ(s.plays.back(), (book.b.root() / "video/v2.mp4").string());
    EXPECT_EQ(book.frameOf("btn_one"), 1);
    EXPECT_EQ(book.frameOf("btn_two"), 2);
    EXPECT_EQ(book.knobX(), kMin);
    EXPECT_EQ(book.frameOf("mc_timebar"), 1);
    h().turn();
    EXPECT_DOUBLE_EQ(mp->totalTime(), 0.5) << "a new video brings its own total time";

    // After the end neither button is selected; play opens the video that played last.
    h().advance(200);
    // The scripted stream ends on demand; the turn after it lets the player act on the end.
    s.finish();
    h().turn();
    EXPECT_EQ(book.frameOf("btn_one"), 1);
    EXPECT_EQ(book.frameOf("btn_two"), 1);
    book.play();
    EXPECT_EQ(s.plays.back(), (book.b.root() / "video/v2.mp4").string());
    EXPECT_EQ(book.frameOf("btn_two"), 2);
    // A pause and a play after the switch's start go on where it stood.
    h().advance(200);
    // Another entry in the list would mean that the video was opened again instead of resumed.
    const auto plays = s.plays.size();
    book.pause();
    book.play();
    EXPECT_EQ(s.plays.size(), plays);
}

TEST_F(MoviePlayerTest, TheExplanationSoundHoldsTheVideo) {
    FakeVideoStreams fakes;
    Options o;
    o.item = "v1.mp4_v2.mp4";
    o.itemSwitch = true;
    o.explain = true;
    auto* mp = show(o);
    EXPECT_TRUE(fakes.last().isPaused()) << "held whatever the switch says";
    // Past the 6000 ms of the explanation sound. Without that sound a page with the switch would
    // already be playing.
    h().advance(6500);
    EXPECT_TRUE(h().traces().contains(kExplanationEnded));
    EXPECT_TRUE(fakes.last().isPaused()) << "the end of the explanation does not start it";
    EXPECT_FALSE(mp->isPlaying());
}

// The same player in a shell made for a music book, where play either resumes or reloads depending
// on the time left, and the end keeps the last picture.
class MusicBookTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The shell of a music book.
        music = std::make_unique<PlayerBook>([] {
            // Replaces the shell's class through the book's hook, after the standard registration
            // and before the shell is created; at any other moment the standard shell would be
            // used.
            rt::ClassRegistry::global().add("Main", [] {
                return std::make_shared<textbook::Main>(
                    textbook::PathConst::forBook("music_2", "PC", "ZQ_2018A"));
            });
        });
    }
    void TearDown() override {
        // The book goes first, while the class and paths it was started with are still in force.
        // The registry and the active paths are global, so both are then put back for the tests
        // that follow.
        music.reset();
        rt::ClassRegistry::global().add<textbook::Main>("Main");
        textbook::PathConst::setActive(textbook::PathConst::compiledIn());
    }
    std::unique_ptr<PlayerBook> music;
};

TEST_F(MusicBookTest, PlayResumesAndRestartsOnlyNearTheEndWhichKeepsItsLastPicture) {
    FakeVideoStreams fakes;
    Options o;
    o.cover = true;
    music->show(o);
    auto& hh = music->b.h;
    hh.turn();
    ASSERT_TRUE(music->component<MoviePlayer>());
    auto& s = fakes.last();
    s.duration = 5;
    auto* mp = music->component<MoviePlayer>();
    // The video is already open, so the new length has to be announced by hand; the turn delivers
    // it.
    s.sendMetadata(5.0);
    hh.turn();
    ASSERT_DOUBLE_EQ(mp->totalTime(), 5);

    music->play();
    EXPECT_TRUE(hh.traces().contains("first"));
    // 1 s of 5 played leaves 4 s, more than the limit of 3, so play resumes.
    hh.advance(1000);
    music->pause();
    music->play();
    EXPECT_EQ(s.plays.size(), 1u) << "more than 3 seconds before the end: resumed";
    EXPECT_NEAR(s.time(), 1, 1e-9);
    // Now at 3.5 s with 1.5 s left, so the same two presses restart the video.
    hh.advance(2500);
    music->pause();
    music->play();
    EXPECT_TRUE(hh.traces().contains("reload"));
    EXPECT_EQ(s.plays.size(), 2u) << "within the last 3 seconds: restarted";
    EXPECT_DOUBLE_EQ(s.time(), 0);

    hh.advance(500);
    s.finish();
    hh.turn();
    EXPECT_TRUE(music->child("mc_block")->visible()) << "the last picture stays under the cover";
    // In a standard book the end goes back to time 0; here the stream stands at its full length of
    // 5 s, paused.
    EXPECT_DOUBLE_EQ(s.time(), 5);
    EXPECT_TRUE(s.isPaused());
    EXPECT_EQ(music->knobX(), kMin);
    music->play();
    EXPECT_EQ(s.plays.size(), 3u);
    EXPECT_FALSE(music->child("mc_block")->visible());
}

TEST_F(MusicBookTest, ReloadPlaysTheFirstVideoFromItsStartWhateverTheSwitchShows) {
    FakeVideoStreams fakes;
    Options o;
    o.item = "v1.mp4_v2.mp4";
    o.itemSwitch = true;
    music->show(o);
    auto& hh = music->b.h;
    hh.turn();
    auto* mp = music->component<MoviePlayer>();
    ASSERT_TRUE(mp);
    auto& s = fakes.last();
    s.duration = 5;
    hh.click(kOneX + 5, kTwoY + 5);  // the second video
    ASSERT_NE(s.plays.back().find("v2.mp4"), std::string::npos);
    s.sendMetadata(5.0);
    hh.turn();
    // 3 s of 5 leaves 2 s, within the limit, so play takes the reload path.
    hh.advance(3000);
    music->pause();
    music->play();
    EXPECT_TRUE(hh.traces().contains("reload"));
    // Reload opens the first item even though the second was playing, and the switch has to follow
    // it.
    EXPECT_NE(s.plays.back().find("v1.mp4"), std::string::npos) << s.plays.back();
    EXPECT_DOUBLE_EQ(s.time(), 0);
    EXPECT_EQ(music->frameOf("btn_one"), 2);
    EXPECT_EQ(music->frameOf("btn_two"), 1);
}

TEST_F(MoviePlayerTest, DeactivatePausesAndActivateResumesOnlyWhatWasPlaying) {
    writeClips();
    auto* mp = show();
    auto& p = h().player();
    book.play();
    h().advance(300);
    p.deactivate();
    // The second call finds the video already paused; it must not forget that the video was
    // playing before the first.
    p.deactivate();
    const double t = stream(mp).time();
    h().advance(500);
    EXPECT_DOUBLE_EQ(stream(mp).time(), t);
    p.activate();
    h().advance(200);
    // 200 ms of play added to the time held in the background: no time was lost or skipped.
    EXPECT_NEAR(stream(mp).time(), t + 0.2, 1e-9);

    book.pause();
    p.deactivate();
    p.activate();
    h().advance(300);
    EXPECT_NEAR(stream(mp).time(), t + 0.2, 1e-9) << "a paused video stays paused";
    // The wait for activation must not outlast its use, or a later activation could start a video
    // the user had paused.
    EXPECT_FALSE(p.application().hasEventListener(rt::ev::activate));
}

TEST_F(MoviePlayerTest, TheVolumePopupAndItsDrag) {
    FakeVideoStreams fakes;
    auto* mp = show();
    auto& s = fakes.last();
    auto volume = [&] { return book.child("btn_volume"); };
    // The slider is placed on frame 2 alone, so this gives null while the pop-up is closed.
    auto slider = [&] { return volume()->getChildByName("volSlider"); };
    h().click(kVolumeX + 5, kVolumeY + 5);
    ASSERT_EQ(volume()->currentFrame(), 2);
    EXPECT_EQ(slider()->y(), -100) << "volume 1";
    // A press on the track sets the volume at the pointer.
    h().click(kVolumeX + 12, kVolumeY - 64);
    EXPECT_EQ(slider()->y(), -64);
    // The track runs from y -100, volume 1, over 72 pixels to -28, volume 0. At -64 the volume is
    // (-28 + 64) / 72 = 0.5.
    EXPECT_DOUBLE_EQ(s.volume(), 0.5);
    // The knob's drag: above the track is 1, below it 0.
    h().press(kVolumeX + 15, kVolumeY - 64);
    h().move(kVolumeX + 15, kVolumeY - 150);
    EXPECT_DOUBLE_EQ(s.volume(), 1);
    h().move(kVolumeX + 15, kVolumeY + 40);
    EXPECT_DOUBLE_EQ(s.volume(), 0);
    h().move(kVolumeX + 15, kVolumeY - 46.5);
    EXPECT_EQ(slider()->y(), -46) << "whole pixels toward zero";
    // Taken from the rounded position: (-28 + 46) / 72 = 0.25; from -46.5 it would be a little
    // more.
    EXPECT_DOUBLE_EQ(s.volume(), 0.25);
    h().release(kVolumeX + 15, kVolumeY - 46.5);
    h().move(kVolumeX + 15, kVolumeY - 90);
    EXPECT_DOUBLE_EQ(s.volume(), 0.25) << "the release ended the drag";
    // btn_vol closes it, and opening it again shows the volume.
    h().click(kVolumeX + 5, kVolumeY + 5);
    EXPECT_EQ(volume()->currentFrame(), 1);
    h().click(kVolumeX + 5, kVolumeY + 5);
    EXPECT_EQ(slider()->y(), -46);
    book.play();
    EXPECT_EQ(volume()->currentFrame(), 1) << "a transport press closes the pop-up";
    (void)mp;
}

TEST_F(MoviePlayerTest, TheVolumeCarriesToTheNextPlayerPageThroughTheShell) {
    FakeVideoStreams fakes;
    show();
    h().click(kVolumeX + 5, kVolumeY + 5);
    h().click(kVolumeX + 12, kVolumeY - 64);
    EXPECT_DOUBLE_EQ(book.b.shell().nowVolume(), 1) << "written only when the player ends";
    // Showing another page ends the first player, which writes its volume to the shell before the
    // next one reads it.
    auto* next = show({}, 8);
    EXPECT_DOUBLE_EQ(book.b.shell().nowVolume(), 0.5);
    EXPECT_DOUBLE_EQ(next->bar().volume(), 0.5);
    EXPECT_DOUBLE_EQ(fakes.last().volume(), 0.5);

    // The page run by itself, outside the shell: volume 1, nothing written back.
    auto alone = testsupport::loadOnStage(h().stage(), pageMovie({}).bytes());
    auto* page = dynamic_cast<textbook::ContentPage*>(alone->content().get());
    ASSERT_TRUE(page);
    auto* own = dynamic_cast<MoviePlayer*>(page->component());
    ASSERT_TRUE(own);
    // The shell holds 0.5 by now, so a 1 here shows that this player didn't ask it.
    EXPECT_DOUBLE_EQ(own->bar().volume(), 1);
    EXPECT_DOUBLE_EQ(fakes.last().volume(), 1);
    alone->unloadAndStop();
    // The player that just ended stood at 1; had it written that back, the shell would no longer
    // say 0.5.
    EXPECT_DOUBLE_EQ(book.b.shell().nowVolume(), 0.5);
}

// The total time comes from metadata; until a usable one arrives the bar stands at its start and every
// seek goes to time 0.
TEST_F(MoviePlayerTest, WithoutAUsableTotalTimeTheBarStaysAtItsStartAndSeeksGoToZero) {
    // A total time counts once it is finite, above zero and the file is wholly read; each row
    // breaks one of these or gives no duration.
    struct Case {
        const char* what;
        std::optional<double> duration;
        std::int64_t loaded;
    };
    const Case cases[] = {
        {"no duration", std::nullopt, 1000},
        {"zero", 0.0, 1000},
        {"infinite", std::numeric_limits<double>::infinity(), 1000},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), 1000},
        {"file not wholly read", 2.0, 400},
    };
    int content = 7;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeVideoStreams fakes;
        // Each stream gets the case's values before the player sees it, and joins the list so that
        // last() finds it.
        rt::VideoStream::setFactory([&] {
            auto s = std::make_shared<FakeVideoStream>();
            s->duration = c.duration;
            s->loaded = c.loaded;
            fakes.made.push_back(s);
            return s;
        });
        // A new content number, hence a fresh page and player, for each case.
        show({}, content++);
        auto& s = fakes.last();
        book.play();
        h().advance(700);
        h().ticks(1);
        EXPECT_EQ(book.knobX(), kMin);
        EXPECT_EQ(book.frameOf("mc_timebar"), 1);
        // With a usable total this would seek to 100 / 278 of it; without one the press and the
        // drag below both ask for 0.
        book.pressBar(kMin + 100);
        EXPECT_EQ(s.seeks.back(), 0);
        book.dragKnob(kMin + 200);
        EXPECT_EQ(s.seeks.back(), 0);
        h().ticks(2);
        EXPECT_EQ(book.knobX(), kMin);
    }
}

// A page that lacks a child the player needs loses the control that needs it; the rest works.
TEST_F(MoviePlayerTest, AMissingRequiredChildDisablesOnlyItsControl) {
    // A name with the prefix "maxBar." drops a child of the full-size bar; the others drop a child
    // of the page.
    const char* missing[] = {
        "mc_ani",         "btn_timeline",        "mc_timebar",        "maxBar",   "btn_volume", "btn_max",
        "maxBar.btn_min", "maxBar.btn_timeline", "maxBar.btn_volume", "btn_pause"};
    int content = 7;
    for (const char* name : missing) {
        SCOPED_TRACE(name);
        FakeVideoStreams fakes;
        Options o;
        o.omit = {name};
        auto* mp = show(o, content++);
        ASSERT_TRUE(mp);
        auto& s = fakes.last();
        book.play();
        h().advance(300);
        EXPECT_NEAR(s.time(), 0.3, 1e-9) << "play still plays";
        book.pressBar(kMin + 139);
        h().click(kVolumeX + 5, kVolumeY + 5);
        // Skipped in the case that leaves out the button itself; a missing btn_volume inside
        // maxBar must not affect this one.
        if (auto vol = book.child("btn_volume")) {
            EXPECT_EQ(vol->currentFrame(), 2);
        }
        h().click(kMaxX + 5, kMaxY + 5);
        // Longer than the three seconds of the hide timer, so that it also runs out on a page
        // lacking a child.
        h().advance(3500);
        const std::string n = name;
        // The page bar needs its knob and its track together: without either, the press above
        // seeks nowhere.
        bool barWorks = n != "btn_timeline" && n != "mc_timebar";
        EXPECT_EQ(s.seeks.empty(), !barWorks);
        // Without btn_min there would be no button to return with, so full size isn't entered at
        // all. Lacking the full-size knob or volume button, or btn_pause, doesn't prevent it.
        bool fullSize = n != "mc_ani" && n != "maxBar" && n != "btn_max" && n != "maxBar.btn_min";
        if (auto ani = book.child("mc_ani")) {
            EXPECT_EQ(ani->scaleX() != 1, fullSize);
        }
    }
}

TEST_F(MoviePlayerTest, FullSizeModeAndItsHideTimer) {
    FakeVideoStreams fakes;
    Options o;
    o.maxBg = true;
    o.cover = true;
    auto* mp = show(o);
    ASSERT_TRUE(mp);
    auto ani = book.child("mc_ani"), cover = book.child("mc_block"), bg = book.child("maxBg"),
         maxBar = book.child("maxBar");
    auto* page = book.page();
    // Kept because full size moves the video to the front, and the return has to put it back at
    // this depth.
    const int aniIndex = page->getChildIndex(ani.get());
    EXPECT_FALSE(maxBar->visible());
    EXPECT_FALSE(bg->visible());

    h().click(kMaxX + 5, kMaxY + 5);
    // Proportions kept: 800 / 320 both ways, centred vertically.
    EXPECT_DOUBLE_EQ(ani->scaleX(), 2.5);
    EXPECT_DOUBLE_EQ(ani->scaleY(), 2.5);
    EXPECT_EQ(ani->x(), 0);
    // 600 / 200 would allow a factor of 3, but the smaller 2.5 is used both ways: the height
    // becomes 500, and half of the remaining 100 is 50. The cover gets the same factor but stands
    // at the top, y 0.
    EXPECT_EQ(ani->y(), 50);
    EXPECT_EQ(cover->x(), 0);
    EXPECT_EQ(cover->y(), 0);
    EXPECT_DOUBLE_EQ(cover->scaleY(), 2.5);
    const int n = page->numChildren();
    // The four topmost places, from the back: backdrop, video, cover, bar. The bar has to be last
    // to stay visible and take presses above the enlarged video.
    EXPECT_EQ(page->getChildIndex(bg.get()), n - 4);
    EXPECT_EQ(page->getChildIndex(ani.get()), n - 3);
    EXPECT_EQ(page->getChildIndex(cover.get()), n - 2);
    EXPECT_EQ(page->getChildIndex(maxBar.get()), n - 1);
    EXPECT_TRUE(maxBar->visible());
    EXPECT_TRUE(bg->visible());

    // A transport press two seconds in keeps the bar until three seconds after it.
    h().advance(2000);
    h().click(kMaxBarX + kMaxPlayX + 5, kMaxBarY + kMaxTransportY + 5);
    EXPECT_TRUE(mp->isPlaying());
    // 4900 ms after entering, so the first three seconds are long over; the bar still shows
    // because the press started the count anew. 200 ms more makes 3100 since that press.
    h().advance(2900);
    EXPECT_TRUE(maxBar->visible());
    h().advance(200);
    EXPECT_FALSE(maxBar->visible());
    // A press on the video (here its cover) shows the bar for another three seconds.
    h().click(400, 300);
    EXPECT_TRUE(maxBar->visible());
    h().advance(3100);
    EXPECT_FALSE(maxBar->visible());
    // Brings the bar back, since the button that leaves full size sits on it.
    h().click(400, 300);
    h().advance(1000);

    h().click(kMaxBarX + kMinX + 5, kMaxBarY + kMaxTransportY + 5);
    EXPECT_DOUBLE_EQ(ani->scaleX(), 1);
    EXPECT_EQ(ani->x(), 40);
    EXPECT_EQ(ani->y(), 80);
    // The video and its cover return to their old neighbouring depths, not just to their old place
    // and scale.
    EXPECT_EQ(page->getChildIndex(ani.get()), aniIndex);
    EXPECT_EQ(page->getChildIndex(cover.get()), aniIndex + 1);
    EXPECT_EQ(cover->x(), 40);
    EXPECT_DOUBLE_EQ(cover->scaleX(), 1);
    EXPECT_FALSE(bg->visible());
    EXPECT_FALSE(maxBar->visible());
    // Inside the video at its page size, which covers 40 to 360 by 80 to 280.
    h().click(100, 100);
    h().advance(5000);
    EXPECT_FALSE(maxBar->visible()) << "in page mode a press on the video does nothing";
}

TEST_F(MoviePlayerTest, FullSizeWithoutBackdropStretchesAndTheFullSizeBarDrivesTheVideo) {
    FakeVideoStreams fakes;
    auto* mp = show();
    auto ani = book.child("mc_ani");
    h().click(kMaxX + 5, kMaxY + 5);
    EXPECT_DOUBLE_EQ(ani->scaleX(), 2.5);
    // No backdrop on this page, so each direction fills the stage by itself: 800 / 320 = 2.5 and
    // 600 / 200 = 3.
    EXPECT_DOUBLE_EQ(ani->scaleY(), 3);
    EXPECT_EQ(ani->y(), 0);
    auto& s = fakes.last();
    // maxBar's knob reaches MAX_TIMELINE_MAX and does not hold the hide timer.
    const double knobStageX = kMaxBarX + kMaxKnobX, knobStageY = kMaxBarY + kMaxKnobY;
    h().press(knobStageX, knobStageY);
    h().move(799, knobStageY);
    // 799 is 399 in the bar's coordinates, past the limit of -246 + 531 = 285. Unlike the page
    // knob, this one may reach the very end of its span.
    EXPECT_EQ(book.maxKnobX(), kMaxKnobX + kMaxBarWidth + 5);
    h().advance(3100);
    EXPECT_FALSE(book.child("maxBar")->visible()) << "hidden while its knob is dragged";
    h().release(799, knobStageY);
    // The release still counts although the bar was hidden during the drag.
    EXPECT_DOUBLE_EQ(s.seeks.back(), 2.0) << "the whole span: the total time";
    EXPECT_TRUE(mp->isPlaying());
}

// The bar's picture runs 5 units past TIMELINE_MAX: a press anywhere near its end, playing or paused, ends
// the video, and play then opens it again from its start.
TEST_F(MoviePlayerTest, APressOnTheBarsLastSpanEndsTheVideoAndPlayOpensItAgain) {
    writeClips();
    auto* mp = show();
    book.play();
    h().advance(300);
    // From 598 to 605, half a pixel added to each: 598.5 is 275.5 / 278 = 0.991 of the clip, some
    // 18 ms before its end, and the presses beyond 601 lie past the whole span.
    for (int x = int(kMax) - 3; x < int(kMax) + 5; ++x) {
        for (bool paused : {false, true}) {
            SCOPED_TRACE(testing::Message() << "x " << x << (paused ? ", paused" : ", playing"));
            h().advance(100);
            if (paused) book.pause();
            book.pressBar(x + 0.5);
            // Much longer than the little left after any of these presses, so the end must have
            // come, also when the press was made while paused.
            h().advance(500);
            h().ticks(1);
            EXPECT_FALSE(mp->isPlaying()) << "ended";
            EXPECT_EQ(book.knobX(), kMin);
            // Also prepares the next round, which expects a video that is playing near its start.
            book.play();
            h().advance(400);
            EXPECT_NEAR(stream(mp).time(), 0.4, 0.05) << "from its start";
        }
    }
}

}  // namespace
