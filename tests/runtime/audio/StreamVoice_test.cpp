/*
 * Drives rt::StreamVoice against the fixture's harness: play takes a position in milliseconds,
 * h.advance moves the clock, and the engine's mixer tells how many voices sound. The tests cover
 * jumps, volume, running out, the global stop, and silence once the owning domain or the voice
 * itself is gone.
 */
#include "rt/StreamVoice.h"

#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "rt/Domain.h"

namespace {

using audiotest::tone;

class Stream : public audiotest::AudioTest {};

TEST_F(Stream, FollowsPlayStopAndJumps) {
    rt::StreamVoice voice(tone(2000));
    voice.play(500);  // the clip's current frame time
    h.advance(100);
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_DOUBLE_EQ(voice.position(), 600);
    voice.stop();
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(engine().mixer().voiceCount(), 0u);
    voice.play(1500);  // a jump while stopped, then play
    // Playing again replaces the sounding voice, so the count stays at 1 and the position runs on
    // from the new start: 250 + 50 = 300.
    voice.play(250);   // a jump while sounding moves the one voice
    EXPECT_EQ(engine().mixer().voiceCount(), 1u);
    h.advance(50);
    EXPECT_DOUBLE_EQ(voice.position(), 300);
}

TEST_F(Stream, VolumeFactorChangesWhileSounding) {
    rt::StreamVoice voice(tone(1000, 0.8f));
    // The factor multiplies the tone's own level: 0.8 * 0.5 = 0.4, then 0.8 * 0.25 = 0.2 without a
    // restart.
    voice.setVolume(0.5);
    voice.play(0);
    EXPECT_FLOAT_EQ(sample(), 0.4f);
    voice.setVolume(0.25);
    EXPECT_FLOAT_EQ(sample(), 0.2f);
}

TEST_F(Stream, RunsOutSilentlyAndStaysSilentPastTheEnd) {
    rt::StreamVoice voice(tone(200));
    voice.play(100);
    // Just 100 ms of the tone were left, so this step runs well past its end.
    h.advance(500);
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(engine().liveChannels(), 0u);
    voice.play(5000);
    EXPECT_FALSE(voice.isPlaying());
    h.advance(10);
    EXPECT_EQ(engine().liveChannels(), 0u);
}

TEST_F(Stream, GlobalStopSilencesUntilTheClipPlaysAgain) {
    rt::StreamVoice voice(tone(2000));
    voice.play(0);
    h.advance(100);
    rt::stopAllSounds();
    EXPECT_FALSE(voice.isPlaying());
    voice.play(400);
    EXPECT_TRUE(voice.isPlaying());
}

TEST_F(Stream, OwnerUnloadAndDestructionSilence) {
    auto movie = rt::Domain::create("movie");
    rt::StreamVoice bound(tone(2000), movie);
    bound.play(0);
    {
        // The inner scope ends this voice while it still sounds; its destructor has to take it out
        // of the mixer.
        rt::StreamVoice local(tone(2000));
        local.play(0);
        EXPECT_EQ(engine().mixer().voiceCount(), 2u);
    }
    EXPECT_EQ(engine().mixer().voiceCount(), 1u);
    movie->unload();
    EXPECT_FALSE(bound.isPlaying());
    bound.play(0);  // its movie is gone: it stays silent
    EXPECT_FALSE(bound.isPlaying());
    EXPECT_EQ(engine().mixer().voiceCount(), 0u);
}

}  // namespace
