// A video's sound reaches the player's mixer and follows pause and volume.
#include <gtest/gtest.h>

#include <cmath>

#include "rt/AudioEngine.h"
#include "rt/Mixer.h"
#include "rt/VideoStream.h"
#include "support/Harness.h"

using testsupport::Harness;

namespace {
// Renders the next stretch of the mix and returns its largest absolute sample, 0 for silence.
float loudest(rt::Mixer& m, std::size_t frames = 2048) {
    std::vector<float> out(frames * 2);
    m.render(out.data(), frames);
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    return peak;
}
}  // namespace

TEST(VideoSound, PlaysThroughTheMixerAndFollowsPauseAndVolume) {
    Harness h;
    auto& mixer = h.audio().mixer();
    auto stream = rt::VideoStream::create();
    stream->play(std::string(TEST_BINARY_DIR) + "/test-media/clip_1s.mp4");
    h.advance(200);
    EXPECT_GT(loudest(mixer), 0.05f) << "the clip's tone";
    // Muting leaves the stream playing, so the tone must return with the volume; the pause below
    // is tested at full volume to tell the two apart.
    stream->setVolume(0);
    h.advance(100);
    EXPECT_LT(loudest(mixer), 1e-4f);
    stream->setVolume(1);
    stream->pause();
    h.advance(100);
    EXPECT_LT(loudest(mixer), 1e-4f) << "paused";
    // Stopped while the video is paused: if the stop had dropped the video's sound, resume would
    // stay silent.
    rt::stopAllSounds();
    stream->resume();
    h.advance(100);
    EXPECT_GT(loudest(mixer), 0.05f) << "a global stop does not silence video";
    stream->close();
    h.advance(100);
    EXPECT_LT(loudest(mixer), 1e-4f);
}
