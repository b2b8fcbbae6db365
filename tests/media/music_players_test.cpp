// The two players of a page's own music clip, "MusicWithAni" and "custom4": the control bar's arithmetic on
// the music clip, the end hook, the volume line and the volume pop-up, and pausing with the application,
// on pages shown by the shell and driven through the pointer and the clock.
#include "SoundPages.h"
#include "media/Custom4.h"
#include "media/MusicWithAni.h"
#include "rt/MovieClip.h"

using namespace textbook;
using mediatest::SoundPageTest;
using testsupport::placement;
using testsupport::timeline;
using testsupport::wavBytes;
namespace act = rt::movie::action;

namespace {

// The bar: knob at x 100 over a bar 210 wide, so TIMELINE_MAX is 300 and the knob travels to 295.
constexpr double kMin = 100, kMax = 300, kKnobY = 447, kBarY = 465;
// The music's 600 frames spread over the 200 units from kMin to kMax give 3 frames a unit, and the
// bar clip's 30 frames give one bar frame for 20 music frames. The frames and knob places expected
// below rest on these ratios, so a change here changes them too.
constexpr int kMusicFrames = 600, kAniFrames = 100, kBarFrames = 30;
// Transport buttons (centres), the volume line, the level clip and the volume pop-up.
constexpr double kPlayX = 130, kPauseX = 200, kStopX = 270, kTransportY = 400;
// The volume knob covers y 300 to 320 and the level clip 325 to 335, so a press at either height
// reaches one control only. The timeline's knob (440 to 455) and bar (455 to 470) are kept apart
// in the same way.
constexpr double kVolLineY = 310, kVolBarY = 330;
// This is the pop-up clip's origin, at the top left corner of its button. The slide opens upwards
// from it, which is why the slider's y values in the tests are negative.
constexpr double kPopupX = 600, kPopupY = 300;

// Builds one page that carries the controls of both players, so that the same gestures can be run
// against either kind. The kind string alone decides which player the page gets.
class MusicPlayersTest : public SoundPageTest {
  protected:
    // Without withMusic only mc_music is left out and every control stays. volBarFrames sets how
    // finely the level clip shows the volume. knobX moves the knob but not the bar, which shifts
    // the span the player measures.
    testsupport::MovieBuilder musicPage(const std::string& kind, bool withMusic = true, int volBarFrames = 10,
                                        double knobX = kMin) {
        auto m = contentPage(kind, std::string("song.movie"));
        m.rect("btnFace", 60, 40, 0x3366CC)
            .rect("knobFace", 10, 15, 0xCC3333)
            .rect("track", 210, 15, 0x999999)
            .rect("dot", 10, 10, 0x222222)
            .rect("line", 75, 10, 0x66AA66)
            .rect("volKnobFace", 6, 20, 0x333333)
            .rect("volBtnFace", 20, 20, 0x336633)
            .rect("slideFace", 10, 72, 0xAAAAAA)
            .rect("sliderFace", 20, 6, 0xCC6600)
            .sound("song", wavBytes(kMusicFrames * 1000.0 / 24 + 500))
            .button("transportBtn", "btnFace");
        // The button face is 60 by 40, so half of each is taken off to put the centres on the
        // points that the tests press.
        for (auto [name, x] : {std::pair{"btn_play", kPlayX}, {"btn_pause", kPauseX}, {"btn_stop", kStopX}})
            m.place("transportBtn", name, x - 30, kTransportY - 20);
        // The bar stops itself on frame 1, so any other frame seen in a test was set by the
        // player.
        m.clip("bar", timeline(kBarFrames, {placement("track")}, {{1, {act::Stop{}}}}));
        m.place("bar", "mc_timebar", kMin, kBarY - 10);
        m.clip("knob", timeline(2, {placement("knobFace")}));
        m.place("knob", "btn_timeline", knobX, kKnobY - 7);
        m.clip("levels", timeline(volBarFrames, {placement("line")}, {{1, {act::Stop{}}}}));
        // A little wider than the line, so presses beyond either end still land on it.
        m.place("levels", "mc_volbar", MusicWithAni::VOLUME_MIN - 8, kVolBarY - 5);
        m.clip("volKnob", timeline(1, {placement("volKnobFace")}));
        // The knob is drawn at the place of volume 0. Finding it elsewhere right after the page is
        // shown proves that the player moved it to match the volume.
        m.place("volKnob", "btn_volline", MusicWithAni::VOLUME_MIN, kVolLineY - 10);
        m.clip("slider", timeline(1, {placement("sliderFace")}));
        m.clip("slideTrack", timeline(1, {placement("slideFace")}));
        m.clip("volBtn", timeline(1, {placement("volBtnFace")}));
        // Frame 1 holds the button alone and frame 2 adds the slide and its slider, so the current
        // frame tells whether the pop-up is open. The slider is drawn at -40, a place that no test
        // expects once the player has set it.
        m.clip("popup", timeline(2,
                                 {placement("volBtn", "btn_vol", 0, 0, 1, 2),
                                  placement("slideTrack", "slideBar", 0, -100, 2, 2),
                                  placement("slider", "volSlider", 15, -40, 2, 2)},
                                 {{1, {act::Stop{}}}}));
        m.place("popup", "btn_volume", kPopupX, kPopupY);
        // The animation has no stop action of its own, so wherever it stands in a test, a player
        // has stopped it.
        m.clip("anim", timeline(kAniFrames, {placement("dot")}));
        m.place("anim", "mc_ani", 400, 100);
        if (withMusic) {
            // The author's script on the last frame announces itself with an event. The player's
            // end hook is expected to take that frame's place, so the event must not arrive; there
            // is no stop action either, so standing at the end is the player's doing.
            auto music = timeline(kMusicFrames, {placement("dot")},
                                  {{kMusicFrames, {act::Dispatch{"authorMusicEnd", true}}}});
            // The sound lasts 600 * 1000 / 24 + 500 = 25500 ms, half a second longer than 600
            // frames at 24 a second, so it does not run out before the last frame is reached.
            music.sound = rt::movie::BoundSound{"song", 1};
            m.clip("music", music);
            m.place("music", "mc_music", 20, 100);
        }
        return m;
    }

    template <class T>
    T* showMusic(const std::string& kind, bool withMusic = true, int volBarFrames = 10) {
        page = show(musicPage(kind, withMusic, volBarFrames));
        // The listener sits on the page just shown, so it has to be added again for each page,
        // while the count runs on across all pages of a test.
        if (page) page->addEventListener("authorMusicEnd", [this](rt::Event&) { ++authorEnds; });
        return component<T>();
    }
    // Goes through the common base class, so that one loop can ask either player; the result is
    // null if the page's component is of another type.
    MusicBarPlayer* player() { return dynamic_cast<MusicBarPlayer*>(page->component()); }

    // Dereferences the child without a check, so the name must exist on the page. The reference
    // belongs to the current page and has to be fetched again after another page is shown.
    rt::MovieClip& child(const std::string& name) { return *page->childAs<rt::MovieClip>(name); }
    // Only for pages built with the music clip; the tests without one ask player()->music()
    // instead.
    rt::MovieClip& music() { return child("mc_music"); }
    rt::MovieClip& ani() { return child("mc_ani"); }
    rt::MovieClip& knob() { return child("btn_timeline"); }
    rt::MovieClip& timebar() { return child("mc_timebar"); }
    rt::MovieClip& volLine() { return child("btn_volline"); }
    rt::MovieClip& volBar() { return child("mc_volbar"); }

    void press(double x, double y) { b.h.click(x, y); }
    void play() { press(kPlayX, kTransportY); }
    void pause() { press(kPauseX, kTransportY); }
    void stop() { press(kStopX, kTransportY); }
    // A knob drag released at x (the knob is pressed where it stands).
    void dragKnobTo(double x) {
        // Two units in from its left edge the 10 unit wide knob is hit wherever it stands. The
        // grab offset does not count in the seek: a release at 200 gives frame 300, not the 294 of
        // x 198.
        b.h.press(knob().x() + 2, kKnobY);
        b.h.move(x, kKnobY);
        b.h.release(x, kKnobY);
    }
    void pressBar(double x) { press(x, kBarY); }

    // Set by each show and used by all the helpers above; after leave() the tests do not go
    // through it until another page is shown.
    ContentPage* page = nullptr;
    int authorEnds = 0;
};

TEST_F(MusicPlayersTest, MusicWithAniStartsStandingAtTheShellsVolume) {
    // Has to come before the page is shown, because the player takes the shell's volume over when
    // it starts.
    b.shell().setNowVolume(0.5);
    auto* p = showMusic<MusicWithAni>("MusicWithAni");
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_DOUBLE_EQ(p->bar().timelineMin(BarId::Page), kMin);
    EXPECT_DOUBLE_EQ(p->bar().timelineMax(BarId::Page), kMax);
    // The line runs from 698 to 755, 57 units, so volume 0.5 puts the knob at 698 + 28.5.
    EXPECT_DOUBLE_EQ(volLine().x(), 726.5);
    EXPECT_EQ(volBar().currentFrame(), 5);
    EXPECT_DOUBLE_EQ(music().soundVolume(), 0.5);
    // The ticks give the clips the chance to run; all of them must still stand, since this player
    // waits for the play button.
    b.h.ticks(5);
    EXPECT_EQ(music().currentFrame(), 1);
    EXPECT_FALSE(music().timelineSoundPlaying());
    EXPECT_EQ(ani().currentFrame(), 1);
    EXPECT_FALSE(timebar().isPlaying());

    play();
    b.h.ticks(10);
    EXPECT_EQ(music().currentFrame(), 11);
    EXPECT_EQ(ani().currentFrame(), 11);
    EXPECT_TRUE(music().timelineSoundPlaying());
    // 100 + 200 * 11 / 600, about 103.67: the knob follows the frame reached, not the time passed.
    EXPECT_DOUBLE_EQ(knob().x(), kMin + (kMax - kMin) * 11 / kMusicFrames);
    play();  // nothing while playing
    // Had the second press started the music over, this would show frame 2 instead of 12.
    b.h.ticks(1);
    EXPECT_EQ(music().currentFrame(), 12);

    pause();
    EXPECT_TRUE(b.h.traces().contains("pause"));
    b.h.ticks(5);
    EXPECT_EQ(music().currentFrame(), 12);
    EXPECT_EQ(ani().currentFrame(), 12);
    play();
    b.h.ticks(1);
    EXPECT_EQ(music().currentFrame(), 13) << "on from where it stood";

    stop();
    EXPECT_TRUE(b.h.traces().contains("stop"));
    // With the display still attached, a tick would move the knob to the place of frame 1, about
    // 100.33, instead of leaving it at exactly 100.
    b.h.ticks(3);
    EXPECT_EQ(music().currentFrame(), 1);
    EXPECT_EQ(ani().currentFrame(), 1);
    EXPECT_DOUBLE_EQ(knob().x(), kMin) << "the display is detached: the knob stays at the start";
    EXPECT_DOUBLE_EQ(b.shell().nowVolume(), 0.5);
}

// The seek arithmetic is the same for both players; MusicWithAni is started first.
TEST_F(MusicPlayersTest, KnobReleasesAndBarPressesSeekTheMusic) {
    for (std::string kind : {"MusicWithAni", "custom4"}) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(showMusic<MusicBarPlayer>(kind));
        // Custom4 is already playing when its page is shown, so only the other player needs the
        // button.
        if (kind == "MusicWithAni") play();
        b.h.ticks(3);

        // During the drag the knob stays within its travel and the music stands.
        b.h.press(knob().x() + 2, kKnobY);
        EXPECT_FALSE(player()->isPlaying());
        b.h.move(450, kKnobY);
        EXPECT_DOUBLE_EQ(knob().x(), kMax - 5);
        b.h.ticks(2);
        EXPECT_EQ(music().currentFrame(), 4);
        // Going to the background and back resumes music by the player's own playing flag, which
        // the press on the knob has cleared. Otherwise the music would start under a knob that is
        // still held.
        b.h.player().deactivate();
        b.h.player().activate();
        EXPECT_FALSE(music().isPlaying()) << "the flag is clear during the drag";
        b.h.move(200, kKnobY);
        b.h.release(200, kKnobY);
        // (200 - 100) / 200 * 600 = 300.
        EXPECT_EQ(music().currentFrame(), 300);
        EXPECT_EQ(timebar().currentFrame(), 16) << "int(0.5 * 30) + 1";
        EXPECT_TRUE(music().isPlaying());
        EXPECT_TRUE(player()->isPlaying());

        dragKnobTo(50);
        EXPECT_EQ(music().currentFrame(), 1) << "left of the start: from the beginning";
        EXPECT_TRUE(music().isPlaying());

        // The release counts where the pointer is, at 450, and not where the knob was held, at
        // 295, which would give frame 585. Unlike a bar press past the end, the drag leaves the
        // music playing.
        dragKnobTo(450);
        EXPECT_EQ(music().currentFrame(), 1) << "beyond the end: the end hook ran, then it played again";
        EXPECT_TRUE(music().isPlaying());
        EXPECT_TRUE(player()->isPlaying());

        pressBar(150);
        // (150 - 100) / 200 * 600 = 150.
        EXPECT_EQ(music().currentFrame(), 150);
        EXPECT_DOUBLE_EQ(knob().x(), 150);
        EXPECT_EQ(timebar().currentFrame(), 8) << "int(0.25 * 30) + 1";
        b.h.ticks(1);
        // Frame 151 gives int(151 / 600 * 30) + 1 = int(7.55) + 1 = 8, so the bar keeps its frame
        // while the knob already moves a third of a unit.
        EXPECT_EQ(timebar().currentFrame(), 8);
        EXPECT_DOUBLE_EQ(knob().x(), kMin + (kMax - kMin) * 151.0 / kMusicFrames);
        EXPECT_EQ(authorEnds, 0) << "the author's last-frame script never runs";
    }
}

// The bar's picture runs 10 units past TIMELINE_MAX. A press anywhere near its end, playing or paused,
// ends the music as its own end does (at once from TIMELINE_MAX on, a few frames later just before it),
// and play then starts it again from its beginning.
TEST_F(MusicPlayersTest, APressOnTheBarsLastSpanEndsTheMusicAndPlayStartsItAgain) {
    for (std::string kind : {"MusicWithAni", "custom4"}) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(showMusic<MusicBarPlayer>(kind));
        if (kind == "MusicWithAni") play();
        // The presses run from 297.5 to 309.5. The first one seeks to about frame 592 and needs
        // some 8 ticks to the end; from 300.5 on, the press itself ends the music.
        for (int x = int(kMax) - 3; x < int(kMax) + 10; ++x) {
            for (bool paused : {false, true}) {
                SCOPED_TRACE(testing::Message() << "x " << x << (paused ? ", paused" : ", playing"));
                b.h.ticks(2);
                // A press on the bar sets paused music going again, so a press just short of the
                // end must reach it from either state.
                if (paused) pause();
                pressBar(x + 0.5);
                b.h.ticks(12);  // to the end from 3 units short of TIMELINE_MAX, 3 frames a unit
                ASSERT_EQ(music().currentFrame(), 1);
                EXPECT_FALSE(music().isPlaying());
                EXPECT_FALSE(player()->isPlaying()) << "ended, as at the music's own end";
                EXPECT_DOUBLE_EQ(knob().x(), kMin + (kMax - kMin) / kMusicFrames) << "the place of frame 1";
                // Besides checking the restart, this leaves the music playing, which is the state
                // that the next pass starts from.
                play();
                b.h.ticks(2);
                EXPECT_EQ(music().currentFrame(), 3) << "play starts it from its beginning";
                EXPECT_TRUE(music().timelineSoundPlaying());
                if (kind == "MusicWithAni") {
                    EXPECT_TRUE(ani().isPlaying()) << "and the animation with it";
                }
            }
        }
        EXPECT_EQ(authorEnds, 0);
    }
}

// Unlike the video players' bars, the music players keep the knob's span as measured, fractions and all.
TEST_F(MusicPlayersTest, TheKnobsSpanKeepsFractionalBounds) {
    for (std::string kind : {"MusicWithAni", "custom4"}) {
        SCOPED_TRACE(kind);
        // Shown directly, because showMusic has no parameter for the knob's place. With the knob
        // at 100.5 the whole span moves along, to 100.5 and 300.5.
        page = show(musicPage(kind, true, 10, kMin + 0.5));
        ASSERT_TRUE(player());
        b.h.press(knob().x() + 2, kKnobY);
        b.h.move(450, kKnobY);
        EXPECT_DOUBLE_EQ(knob().x(), kMax + 0.5 - 5) << "the end is not cut to a whole number";
        b.h.move(0, kKnobY);
        EXPECT_DOUBLE_EQ(knob().x(), kMin + 0.5) << "nor is the start";
        // Ends the drag before the next kind's page is shown.
        b.h.release(0, kKnobY);
    }
}

TEST_F(MusicPlayersTest, MusicWithAniMovesTheAnimationOnlyWithTheTransportAndTheKnob) {
    ASSERT_TRUE(showMusic<MusicWithAni>("MusicWithAni"));
    // The music has not been started yet; the bar press alone plays it and sets the flag.
    pressBar(200);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_FALSE(ani().isPlaying()) << "a bar press leaves the animation standing";
    play();
    EXPECT_FALSE(ani().isPlaying()) << "play does nothing while the flag is set";
    // Clears the flag that the bar press had set, so that the next play goes through and starts
    // both clips.
    pause();
    play();
    EXPECT_TRUE(ani().isPlaying());
    b.h.ticks(4);
    int aniAt = ani().currentFrame();
    pressBar(150);
    EXPECT_EQ(ani().currentFrame(), aniAt) << "a seek never moves the animation";
    EXPECT_TRUE(ani().isPlaying());

    // The end: the music back at frame 1, the animation stopped where it stood.
    dragKnobTo(kMax - 5);
    int from = music().currentFrame();
    // The knob at 295 gives frame 585, so 15 ticks bring the music to frame 600, where the hook
    // sends it back to 1 within the same tick.
    b.h.ticks(kMusicFrames - from);
    EXPECT_EQ(music().currentFrame(), 1);
    EXPECT_FALSE(music().isPlaying());
    EXPECT_FALSE(player()->isPlaying());
    EXPECT_FALSE(ani().isPlaying());
    aniAt = ani().currentFrame();
    // Tells stopping in place from rewinding; the animation has run for about 20 of its 100 frames
    // and cannot have wrapped round to 1.
    EXPECT_NE(aniAt, 1);
    b.h.ticks(1);
    EXPECT_DOUBLE_EQ(knob().x(), kMin + (kMax - kMin) / kMusicFrames) << "the display stays attached";
    EXPECT_EQ(music().currentFrame(), 1) << "it does not repeat";
    play();
    b.h.ticks(1);
    EXPECT_EQ(music().currentFrame(), 2);
    EXPECT_EQ(ani().currentFrame(), aniAt + 1) << "the animation goes on from where it stopped";
    EXPECT_EQ(authorEnds, 0);
}

TEST_F(MusicPlayersTest, TheVolumeLineDragsShortOfFullAndTheLevelClipReachesIt) {
    auto* p = showMusic<MusicWithAni>("MusicWithAni");
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(volLine().x(), MusicWithAni::VOLUME_MAX) << "the shell's volume 1";
    b.h.press(volLine().x() + 3, kVolLineY);
    b.h.move(712, kVolLineY);
    EXPECT_DOUBLE_EQ(music().soundVolume(), 1) << "nothing changes during the drag";
    b.h.move(800, kVolLineY);
    EXPECT_DOUBLE_EQ(volLine().x(), 750);
    b.h.release(800, kVolLineY);
    // The drag ends 5 units short of 755, so (750 - 698) / 57 = 52 / 57 is the loudest that
    // dragging can give.
    EXPECT_DOUBLE_EQ(p->volume(), 52.0 / 57);
    EXPECT_DOUBLE_EQ(music().soundVolume(), 52.0 / 57);
    // int(52 / 57 * 10) = int(9.12) = 9.
    EXPECT_EQ(volBar().currentFrame(), 9);

    struct Case {
        double x, knobX, volume;
        int frame;
    };
    // A press on the level clip has no such margin. 760 is held to 755 and gives 1; 712.7 keeps
    // the knob's fraction but counts 14 whole units; 690 is held to 698, and the level's frame 0
    // is raised to 1, the lowest frame there is.
    for (auto c : {Case{760, 755, 1, 10}, Case{712.7, 712.7, 14.0 / 57, 2}, Case{690, 698, 0, 1}}) {
        press(c.x, kVolBarY);
        EXPECT_DOUBLE_EQ(volLine().x(), c.knobX) << c.x;
        EXPECT_DOUBLE_EQ(p->volume(), c.volume) << c.x;
        EXPECT_DOUBLE_EQ(music().soundVolume(), c.volume);
        EXPECT_EQ(volBar().currentFrame(), c.frame) << c.x;
    }
    leave();
    EXPECT_DOUBLE_EQ(b.shell().nowVolume(), 1) << "the page's volume is not handed back when it is left";

    // A level clip of 57 frames shows a frame per unit of the line.
    showMusic<MusicWithAni>("MusicWithAni", true, 57);
    // 28.5 units along the line count as 28, and 28 / 57 of 57 frames is frame 28.
    press(726.5, kVolBarY);
    EXPECT_EQ(volBar().currentFrame(), 28);
}

TEST_F(MusicPlayersTest, Custom4PlaysAtOnceAndItsDisplayFollowsTheMusicThroughPauseStopAndEnd) {
    auto* p = showMusic<Custom4>("custom4");
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_TRUE(music().isPlaying());
    EXPECT_DOUBLE_EQ(music().soundVolume(), 1);
    b.h.ticks(10);
    EXPECT_EQ(music().currentFrame(), 11);
    EXPECT_DOUBLE_EQ(knob().x(), kMin + (kMax - kMin) * 11 / kMusicFrames);
    play();
    b.h.ticks(1);
    EXPECT_EQ(music().currentFrame(), 12) << "play does nothing while it plays";

    pause();
    b.h.ticks(3);
    EXPECT_EQ(music().currentFrame(), 12);
    play();
    b.h.ticks(1);
    EXPECT_EQ(music().currentFrame(), 13);

    stop();
    EXPECT_DOUBLE_EQ(knob().x(), kMin);
    EXPECT_EQ(timebar().currentFrame(), 1);
    // Stop puts the knob at exactly 100, but this player's display stays attached, so the next
    // tick places it by the frame again, at about 100.33.
    b.h.ticks(1);
    EXPECT_DOUBLE_EQ(knob().x(), kMin + (kMax - kMin) / kMusicFrames) << "the place of frame 1";
    play();
    b.h.ticks(1);
    EXPECT_EQ(music().currentFrame(), 2) << "after stop, from its beginning";

    // 299 gives frame 597, three ticks from the end; the rest of the 600 ticks would show a repeat
    // if there were one.
    pressBar(kMax - 1);
    b.h.ticks(kMusicFrames);
    EXPECT_EQ(music().currentFrame(), 1);
    EXPECT_FALSE(music().isPlaying()) << "the end does not repeat";
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(authorEnds, 0);

    // After a knob drag a press on pause holds, and no later release seeks.
    dragKnobTo(200);
    pause();
    // A release handler left over from the drag would seek to (250 - 100) / 200 * 600 = 450; frame
    // 300 shows that it is gone.
    b.h.release(250, kBarY);
    b.h.ticks(2);
    EXPECT_EQ(music().currentFrame(), 300);
    EXPECT_FALSE(music().isPlaying());
}

TEST_F(MusicPlayersTest, Custom4VolumePopUpStartsAtFullOnEveryPage) {
    auto* p = showMusic<Custom4>("custom4");
    ASSERT_TRUE(p);
    auto& popup = child("btn_volume");
    press(kPopupX + 10, kPopupY + 10);
    ASSERT_EQ(popup.currentFrame(), 2);
    EXPECT_DOUBLE_EQ(popup.getChildByName("volSlider")->y(), -100);
    // The slide is 72 units high, from -100 for volume 1 down to -28 for 0, so -64 lies halfway:
    // 36 / 72 = 0.5. At x 5 the press misses the slider, which starts at x 15.
    press(kPopupX + 5, kPopupY - 64);  // on slideBar
    EXPECT_DOUBLE_EQ(p->volume(), 0.5);
    EXPECT_DOUBLE_EQ(music().soundVolume(), 0.5);
    EXPECT_DOUBLE_EQ(popup.getChildByName("volSlider")->y(), -64);
    pause();
    EXPECT_EQ(popup.currentFrame(), 1) << "a transport press closes the pop-up";

    p = showMusic<Custom4>("custom4");
    EXPECT_DOUBLE_EQ(b.shell().nowVolume(), 1) << "the page left did not hand its volume back";
    press(kPopupX + 10, kPopupY + 10);
    // The child is looked up again, since popup still refers to the page that was left.
    EXPECT_DOUBLE_EQ(child("btn_volume").getChildByName("volSlider")->y(), -100) << "a new page starts at 1";
    EXPECT_DOUBLE_EQ(music().soundVolume(), 1);
}

TEST_F(MusicPlayersTest, PausingWithTheApplicationHoldsOnlyPlayingMusic) {
    for (std::string kind : {"MusicWithAni", "custom4"}) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(showMusic<MusicBarPlayer>(kind));
        if (kind == "MusicWithAni") play();
        b.h.ticks(5);
        b.h.player().deactivate();
        // Read after the application has gone to the background, so that the five ticks that
        // follow must leave it unchanged.
        int at = music().currentFrame();
        b.h.ticks(5);
        EXPECT_EQ(music().currentFrame(), at);
        EXPECT_FALSE(music().timelineSoundPlaying());
        if (kind == "MusicWithAni") {
            EXPECT_TRUE(ani().isPlaying()) << "the animation runs on";
        }
        b.h.player().activate();
        b.h.ticks(1);
        EXPECT_EQ(music().currentFrame(), at + 1);

        pause();
        // The music was already paused by the button, and coming back must not take that pause for
        // its own.
        b.h.player().deactivate();
        b.h.player().activate();
        EXPECT_FALSE(music().isPlaying()) << "paused music stays paused";
        leave();
    }
}

TEST_F(MusicPlayersTest, WithoutAMusicClipEveryControlWorksAndNothingPlays) {
    for (std::string kind : {"MusicWithAni", "custom4"}) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(showMusic<MusicBarPlayer>(kind, false));
        play();
        dragKnobTo(200);
        EXPECT_DOUBLE_EQ(knob().x(), 200);
        // 305 is past the end: int(205 / 200 * 30) + 1 = 31, held to the bar's last frame. Without
        // music there is no end hook to send it back.
        pressBar(305);
        EXPECT_EQ(timebar().currentFrame(), kBarFrames);
        stop();
        EXPECT_DOUBLE_EQ(knob().x(), kMin);
        // Both kinds get both volume controls pressed, whichever of the two they use.
        press(760, kVolBarY);
        press(kPopupX + 10, kPopupY + 10);
        b.h.player().deactivate();
        b.h.player().activate();
        b.h.ticks(3);
        EXPECT_EQ(voices(), 0u);
        EXPECT_FALSE(player()->music());
    }
}

TEST_F(MusicPlayersTest, WithoutAMusicClipTheAnimationRunsOnByItselfThroughEveryControl) {
    ASSERT_TRUE(showMusic<MusicWithAni>("MusicWithAni", false));
    b.h.ticks(3);
    EXPECT_EQ(ani().currentFrame(), 4) << "not stood at its start";
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    // The steps run in this order on one page, so each one starts from the state that the one
    // before it left; the return to the foreground needs the step to the background before it.
    const Step steps[] = {
        {"pause", [&] { pause(); }},
        {"stop", [&] { stop(); }},
        {"play", [&] { play(); }},
        {"knob drag", [&] { dragKnobTo(200); }},
        {"bar press", [&] { pressBar(250); }},
        {"background", [&] { b.h.player().deactivate(); }},
        {"foreground", [&] { b.h.player().activate(); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        int before = ani().currentFrame();
        s.act();
        b.h.ticks(2);
        EXPECT_TRUE(ani().isPlaying());
        // Two ticks, two frames: the step neither stopped nor moved the animation. The whole run
        // stays far below 100 frames, so no wrap can upset the sum.
        EXPECT_EQ(ani().currentFrame(), before + 2);
    }
}

TEST_F(MusicPlayersTest, LeavingThePageEndsTheDragsAndTheDisplay) {
    for (std::string kind : {"MusicWithAni", "custom4"}) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(showMusic<MusicBarPlayer>(kind));
        // The knob is pressed and not released, so the page is left in the middle of a drag.
        b.h.press(knob().x() + 2, kKnobY);
        ASSERT_TRUE(b.h.player().dragTarget());
        leave();
        EXPECT_FALSE(b.h.player().dragTarget());
        // The release comes after the player has gone and must find no handler that still acts on
        // the page.
        b.h.release(300, 300);
        b.h.ticks(2);
        EXPECT_EQ(voices(), 0u);
    }
}

}  // namespace
