/*
 * Drives the mixer by hand, without a player or a clock: constant-level data goes in through
 * start(), and render() or advance() moves the voices on. The two helpers build interleaved stereo
 * input and collect the output, so even indexes are left samples and odd ones right. Ids returned
 * by start() are what the tests later pass to setGain(), stop() and info(), and what the end
 * handler reports.
 */
#include "rt/Mixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "rt/SampleData.h"

namespace {

std::shared_ptr<const rt::SampleData> level(float l, float r, std::int64_t frames, int rate = 44100) {
    auto d = std::make_shared<rt::SampleData>();
    d->rate = rate;
    for (std::int64_t i = 0; i < frames; ++i) {
        d->samples.push_back(l);
        d->samples.push_back(r);
    }
    return d;
}

// The buffer starts at 99, a value no clipped mix can hold, so a sample that render() leaves
// unwritten fails the checks, silent stretches included.
std::vector<float> render(rt::Mixer& m, std::size_t frames) {
    std::vector<float> out(frames * 2, 99.0f);
    m.render(out.data(), frames);
    return out;
}

// Left is 0.5 + 0.2 * 0.5 = 0.6 and right is -0.25 + 0.1 = -0.15. The new gain must hold from the
// first frame of the next render, since out[0] is what is checked.
TEST(Mixer, VoicesSumWithTheirGains) {
    rt::Mixer m;
    m.start(level(0.5f, -0.25f, 100), 0, 1.0f);
    const auto b = m.start(level(0.2f, 0.2f, 100), 0, 0.5f);
    auto out = render(m, 10);
    EXPECT_FLOAT_EQ(out[0], 0.6f);
    EXPECT_FLOAT_EQ(out[1], -0.15f);
    m.setGain(b, 0.0f);
    out = render(m, 10);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], -0.25f);
}

TEST(Mixer, SumIsClippedAndGainIsBounded) {
    rt::Mixer m;
    m.start(level(0.8f, -0.8f, 10), 0, 1.0f);
    m.start(level(0.8f, -0.8f, 10), 0, 7.0f);  // taken as 1
    auto out = render(m, 1);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[1], -1.0f);
}

TEST(Mixer, StoppedVoiceIsSilentAtOnce) {
    rt::Mixer m;
    const auto a = m.start(level(0.5f, 0.5f, 1000), 0, 1.0f);
    render(m, 10);
    m.stop(a);
    auto out = render(m, 10);
    for (float s : out) EXPECT_EQ(s, 0.0f);
    EXPECT_FALSE(m.info(a).playing);
    EXPECT_EQ(m.voiceCount(), 0u);
}

// The first render leaves 10 of the 60 frames, so in the second one index 9 is the last sounding
// frame. The mixer's own frame count runs on with no voice: 50 + 20 + 1000 = 1070.
TEST(Mixer, VoiceEndsOnItsLastFrameAndIsReportedOnce) {
    rt::Mixer m;
    std::vector<rt::Mixer::VoiceId> ends;
    m.setEndHandler([&](rt::Mixer::VoiceId id) { ends.push_back(id); });
    auto d = level(0.5f, 0.5f, 100);
    const auto a = m.start(d, 40, 1.0f);  // 60 frames left
    auto out = render(m, 50);
    EXPECT_EQ(m.info(a).played, 50);
    out = render(m, 20);
    EXPECT_FLOAT_EQ(out[9 * 2], 0.5f);  // frame 99 of the data
    EXPECT_EQ(out[10 * 2], 0.0f);       // then silence
    EXPECT_EQ(ends, std::vector<rt::Mixer::VoiceId>{a});
    EXPECT_FALSE(m.info(a).playing);
    m.advance(1000);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_EQ(m.frame(), 1070);
}

TEST(Mixer, AdvanceMovesVoicesLikeRender) {
    rt::Mixer m;
    std::vector<rt::Mixer::VoiceId> ends;
    m.setEndHandler([&](rt::Mixer::VoiceId id) { ends.push_back(id); });
    const auto a = m.start(level(0.1f, 0.1f, 100), 0, 1.0f);
    const auto b = m.start(level(0.1f, 0.1f, 300), 0, 1.0f);
    m.advance(150);
    EXPECT_EQ(ends, std::vector<rt::Mixer::VoiceId>{a});
    EXPECT_EQ(m.info(b).played, 150);
}

TEST(Mixer, NothingToSoundGivesNoVoice) {
    rt::Mixer m;
    EXPECT_EQ(m.start(nullptr, 0, 1), 0u);
    EXPECT_EQ(m.start(level(1, 1, 10), 10, 1), 0u);
    EXPECT_EQ(m.start(level(1, 1, 10, 22050), 20, 1), 0u) << "the end counts in the mixer's frames";
    EXPECT_EQ(m.voiceCount(), 0u);
    // Ten frames at 22050 Hz fill 20 mixer frames, so 19 is the last start that still sounds.
    EXPECT_NE(m.start(level(1, 1, 10, 22050), 19, 1), 0u);
}

// The mixer holds the data itself: dropping every other owner mid-voice is safe.
TEST(Mixer, KeepsTheDataAlive) {
    rt::Mixer m;
    auto d = level(0.3f, 0.3f, 100);
    std::weak_ptr<const rt::SampleData> w = d;
    // The weak pointer is taken before this move, after which the voice is the only owner. The
    // voice ends 90 frames into the second render, which must also release the data.
    m.start(std::move(d), 0, 1.0f);
    auto out = render(m, 10);
    EXPECT_FLOAT_EQ(out[0], 0.3f);
    EXPECT_FALSE(w.expired());
    render(m, 100);
    EXPECT_TRUE(w.expired());
}

}  // namespace
