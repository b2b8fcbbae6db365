/*
 * Encodes short sounds in memory, hands them to rt::SoundSource and judges the result by what
 * rt::Mixer renders, so decoding, rate conversion and channel layout are checked together.
 * mixWhole carries most of this: it starts a source on a fresh mixer and returns interleaved
 * stereo floats, left sample first. The parameterised suite checks length and loudness for several
 * codecs, and the Decode tests compare samples closely. The last tests cover input that must be
 * refused, where the factory's result tests false.
 */
#include "rt/SoundSource.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "SoundFiles.h"
#include "rt/Mixer.h"

namespace {

// The name doubles as the test's suffix, so it has to be unique and made of characters gtest
// accepts there.
struct FormatCase {
    const char* name;
    int format;
    int rate;
    int channels;
    double ms;
    double toleranceMs;  // lossy codecs pad or trim a little
};

class DecodeFormats : public ::testing::TestWithParam<FormatCase> {};

// What a mixer at 44.1 kHz makes of a source: every frame it sounds, from `startFrame` on.
std::vector<float> mixWhole(const std::shared_ptr<const rt::SoundSource>& source,
                            std::int64_t startFrame = 0) {
    rt::Mixer m;
    m.start(source, startFrame, 1.0f);
    // Two floats per frame. startFrame counts output frames and must not exceed the source's
    // length there, as a negative difference would become a huge size. A one-second source started
    // at 30001 leaves 44100 - 30001 = 14099 frames, or 28198 floats.
    std::vector<float> out(static_cast<std::size_t>(source->framesAt(m.rate()) - startFrame) * 2);
    m.render(out.data(), out.size() / 2);
    return out;
}

TEST_P(DecodeFormats, LengthAtOutputRate) {
    const FormatCase& c = GetParam();
    // Which codecs can be written depends on the sound library installed, so a format it lacks is
    // skipped and does not fail.
    if (!soundfiles::canWrite(c.format, c.rate, c.channels))
        GTEST_SKIP() << c.name << " cannot be written here";
    auto bytes = soundfiles::sine(c.format, c.rate, c.channels, c.ms);
    ASSERT_FALSE(bytes.empty());
    auto source = rt::SoundSource::encoded(bytes);
    ASSERT_TRUE(source) << c.name;
    EXPECT_EQ(source->sourceRate(), c.rate);
    EXPECT_NEAR(source->lengthMs(), c.ms, c.toleranceMs) << c.name;
    // The whole sound decodes as it plays, and it is the sine that went in.
    auto out = mixWhole(source);
    float loudest = 0;
    for (float s : out) loudest = std::max(loudest, std::abs(s));
    EXPECT_NEAR(loudest, 0.5f, 0.05f) << c.name;
}

// The length of one output frame, about 0.023 ms: the error allowed where a length does not fall
// on a whole number of frames.
constexpr double kOneFrame = 1000.0 / 44100;

// Lengths that need rounding get kOneFrame: 333 ms at 48 kHz is 15984 source frames, or 14685.3 at
// 44.1 kHz. The wav44k case can demand an exact length because 250 ms there is 11025 whole frames.
INSTANTIATE_TEST_SUITE_P(
    Formats, DecodeFormats,
    ::testing::Values(FormatCase{"wav8k", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 1000, kOneFrame},
                      FormatCase{"wav44k", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 250, 0},
                      FormatCase{"wav48k", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 2, 333, kOneFrame},
                      FormatCase{"wav22k", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 22050, 1, 125, kOneFrame},
                      FormatCase{"ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 22050, 1, 500, 5},
                      FormatCase{"flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 16000, 2, 400, kOneFrame},
                      FormatCase{"mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 22050, 1, 600, 30}),
    [](const auto& info) { return std::string(info.param.name); });

// Mono is doubled, and away from the edges the sine converted while mixing stays close to the ideal one,
// also when the voice starts part-way in (the decoder seeks) or after the mixer moved on without sound.
TEST(Decode, MonoUpsampledSineStaysClean) {
    const int src = 8000;
    const double hz = 200;
    auto source =
        rt::SoundSource::encoded(soundfiles::sine(SF_FORMAT_WAV | SF_FORMAT_FLOAT, src, 1, 1000, hz, 0.5f));
    ASSERT_TRUE(source);
    // Returns the largest distance from the ideal sine, leaving out 32 frames at both ends, where
    // the conversion has no neighbours on one side.
    auto worstFrom = [&](const std::vector<float>& out, std::int64_t startFrame) {
        double worst = 0;
        for (std::int64_t i = 32; i + 32 < static_cast<std::int64_t>(out.size() / 2); ++i) {
            const float l = out[i * 2], r = out[i * 2 + 1];
            EXPECT_EQ(l, r);
            // The phase follows the position in the sound, not in the buffer, so a late start is
            // compared with the right part of the wave. A wrong seek shows quickly, as one period
            // is just 220.5 frames.
            const double ideal = 0.5 * std::sin(2 * std::numbers::pi * hz * (i + startFrame) / 44100.0);
            worst = std::max(worst, std::abs(l - ideal));
        }
        return worst;
    };
    EXPECT_LT(worstFrom(mixWhole(source), 0), 1e-4);
    EXPECT_LT(worstFrom(mixWhole(source, 30001), 30001), 1e-4) << "started part-way in";

    rt::Mixer m;
    m.start(source, 0, 1.0f);
    std::vector<float> out(4000 * 2);
    m.render(out.data(), 4000);
    m.advance(20000);  // moved on without sound, as the silent output does
    // The buffer is reused, so the comparison sees the second block. It begins at 4000 rendered +
    // 20000 skipped = frame 24000.
    m.render(out.data(), 4000);
    EXPECT_LT(worstFrom(out, 24000), 1e-4) << "picked up where the mixer's clock stands";
}

// The three channels hold 0.25, 0.5 and 0.75. Indexes 10 and 11 are frame 5, left and right: exact
// values there show that the third channel is left out and not mixed into the other two.
TEST(Decode, StereoKeepsChannelsApartAndDropsExtraOnes) {
    auto stereo = rt::SoundSource::encoded(soundfiles::make(
        SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100, 3, 100, [](sf_count_t, int c) { return 0.25f * (c + 1); }));
    ASSERT_TRUE(stereo);
    // soundfiles::make takes its length in frames, unlike soundfiles::sine, which takes
    // milliseconds.
    ASSERT_EQ(stereo->framesAt(44100), 100);
    auto out = mixWhole(stereo);
    EXPECT_FLOAT_EQ(out[10], 0.25f);
    EXPECT_FLOAT_EQ(out[11], 0.5f);
}

TEST(Decode, NonFiniteSamplesBecomeSilence) {
    auto source = rt::SoundSource::encoded(
        soundfiles::make(SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100, 1, 10, [](sf_count_t i, int) {
            // Even frames are infinite and odd ones NaN. A NaN that got through would fail the
            // comparison below, since it equals nothing.
            return i % 2 ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity();
        }));
    ASSERT_TRUE(source);
    for (float s : mixWhole(source)) EXPECT_EQ(s, 0.0f);
}

TEST(Decode, RefusesWhatCannotSound) {
    const std::vector<std::uint8_t> garbage(1000, 0x5a);
    auto wav = soundfiles::wav(100);
    // Twenty bytes end inside the WAV header, before the format fields, so neither rate nor
    // channel count can be read.
    const std::vector<std::uint8_t> truncated(wav.begin(), wav.begin() + 20);
    // A well-formed file with zero frames: the header is fine, but there is nothing to play.
    auto silent =
        soundfiles::make(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 0, [](sf_count_t, int) { return 0.f; });
    EXPECT_FALSE(rt::SoundSource::encoded(std::span<const std::uint8_t>{}));
    EXPECT_FALSE(rt::SoundSource::encoded(garbage));
    EXPECT_FALSE(rt::SoundSource::encoded(truncated));
    EXPECT_FALSE(rt::SoundSource::encoded(silent));
    // The wav itself is good here, so the 0 that start returns, meaning no voice, comes from the
    // mixer's rate.
    rt::Mixer noRate(0);
    EXPECT_EQ(noRate.start(rt::SoundSource::encoded(wav), 0, 1.0f), 0u)
        << "a mixer without a rate plays nothing";
}

TEST(Decode, RefusesMoreThanThirtyMinutes) {
    // 1 kHz, 8 bits: 31 minutes in under 2 MB.
    auto longWav = soundfiles::make(SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1000, 1, 31 * 60 * 1000,
                                    [](sf_count_t, int) { return 0.f; });
    // Empty input is refused too, so without this check a failed write would let the next
    // expectation pass for the wrong reason.
    ASSERT_FALSE(longWav.empty());
    EXPECT_FALSE(rt::SoundSource::encoded(longWav));
    // The same bound holds when the header does not tell the length up front (a raw stream of frames).
    auto longFlac = soundfiles::make(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1000, 1, 31 * 60 * 1000,
                                     [](sf_count_t, int) { return 0.f; });
    if (!longFlac.empty()) {
        EXPECT_FALSE(rt::SoundSource::encoded(longFlac));
    }
}

TEST(Decode, FromFileAndNotFromOtherThings) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run side by side out of one another's directory.
    const fs::path dir = fs::temp_directory_path() / ("rt_audio_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "tone.wav";
    auto bytes = soundfiles::wav(500);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is read back.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    auto source = rt::SoundSource::encodedFile(file.string());
    ASSERT_TRUE(source);
    EXPECT_NEAR(source->lengthMs(), 500, kOneFrame);
    EXPECT_FALSE(rt::SoundSource::encodedFile(dir.string()));
    EXPECT_FALSE(rt::SoundSource::encodedFile((dir / "missing.wav").string()));
    fs::remove_all(dir);
}

}  // namespace
