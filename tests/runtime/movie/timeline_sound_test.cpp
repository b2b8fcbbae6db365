// A sound bound to a clip's timeline follows the playhead, the display list and the volume factors.
#include <gtest/gtest.h>

#include "rt/AudioEngine.h"
#include "rt/MovieClip.h"
#include "support/Harness.h"
#include "support/Sounds.h"

using namespace rt;
using testsupport::Harness;

namespace {
// Builds a new TimelineDef for each call, so two clips never share one. At the harness's 24 frames
// a second the default 96 frames last 4 seconds, which keeps frames 25 and 49 used below inside
// the clip.
std::shared_ptr<MovieClip> musicClip(int frames = 96, int startFrame = 1) {
    auto def = std::make_shared<TimelineDef>();
    def->frames = frames;
    def->sound = testsupport::tone(10000);
    def->soundStartFrame = startFrame;
    auto mc = make<MovieClip>();
    mc->initTimeline(def);
    return mc;
}
}  // namespace

TEST(TimelineSound, FollowsPlayStopAndGoto) {
    Harness h;  // 24 frames a second
    auto mc = musicClip();
    EXPECT_FALSE(mc->timelineSoundPlaying()) << "off the display list it is silent";
    h.stage().addChild(mc);
    EXPECT_TRUE(mc->timelineSoundPlaying());
    // 12 ticks at 24 a second are half a second, hence a position of 500.
    h.ticks(12);
    EXPECT_NEAR(mc->timelineSoundPosition(), 500, 1);
    mc->stop();
    EXPECT_FALSE(mc->timelineSoundPlaying());
    // Frame numbers start at 1, so 48 frames lie before frame 49: 48 / 24 s = 2000 ms.
    mc->gotoAndPlay(49);
    EXPECT_TRUE(mc->timelineSoundPlaying());
    EXPECT_NEAR(mc->timelineSoundPosition(), 2000, 1) << "from the time of the frame it jumped to";
    mc->gotoAndStop(10);
    EXPECT_FALSE(mc->timelineSoundPlaying());
    // Hidden while stopped on frame 10, then played without naming a frame, so the sound resumes
    // from there: 9 / 24 s = 375 ms.
    mc->setVisible(false);
    mc->play();
    EXPECT_TRUE(mc->timelineSoundPlaying()) << "a hidden clip still sounds";
    EXPECT_NEAR(mc->timelineSoundPosition(), 375, 1);
}

TEST(TimelineSound, StartsAtItsStartFrame) {
    Harness h;
    auto mc = musicClip(96, 5);
    h.stage().addChild(mc);
    EXPECT_FALSE(mc->timelineSoundPlaying());
    // Four ticks take the playhead from frame 1 to frame 5. The position counts from the start
    // frame, so it is 0 and not 4 / 24 s.
    h.ticks(4);
    EXPECT_TRUE(mc->timelineSoundPlaying());
    EXPECT_NEAR(mc->timelineSoundPosition(), 0, 1);
}

TEST(TimelineSound, AClipRemovedByItsParentsFrameChangeGoesSilent) {
    Harness h;
    auto def = std::make_shared<TimelineDef>();
    def->frames = 2;
    // Keeps a reference of the test's own, so the clip can still be asked about its sound after
    // the parent has dropped it.
    std::shared_ptr<MovieClip> made;
    TimelinePlacement p;
    p.name = "bgm";
    // The placement covers frame 1 alone, which leaves frame 2 without the clip.
    p.from = 1;
    p.to = 1;
    p.create = [&made] {
        made = musicClip();
        return made;
    };
    def->placements.push_back(p);
    auto parent = make<MovieClip>();
    parent->initTimeline(def);
    // Holds the parent on frame 1, so that the jump below is its one frame change.
    parent->stop();
    h.stage().addChild(parent);
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->timelineSoundPlaying());
    parent->gotoAndStop(2);
    EXPECT_FALSE(made->timelineSoundPlaying());
}

TEST(TimelineSound, VolumeFactorsMultiplyDownTheTreeAndAGlobalStopSilences) {
    Harness h;
    auto movieRoot = make<MovieClip>();
    auto mc = musicClip();
    movieRoot->addChild(mc);
    h.stage().addChild(movieRoot);
    movieRoot->setSoundVolume(0.5);
    mc->setSoundVolume(0.4);
    EXPECT_DOUBLE_EQ(mc->timelineSoundVolume(), 0.2);
    stopAllSounds();
    EXPECT_FALSE(mc->timelineSoundPlaying());
    // The playhead gets two ticks to show that merely running on does not restart the sound.
    h.ticks(2);
    EXPECT_FALSE(mc->timelineSoundPlaying()) << "stays silent until the clip is played or sent to a frame";
    mc->gotoAndPlay(25);
    EXPECT_TRUE(mc->timelineSoundPlaying());
}
