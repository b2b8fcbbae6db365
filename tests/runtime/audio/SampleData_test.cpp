/*
 * Encodes small sounds in memory with the soundfiles helpers, decodes them and checks the result:
 * stereo samples at 44100 Hz, or a false result for input that is refused. A parameterised suite
 * compares lengths across formats, while the Decode tests look at sample values, refusals and
 * reading from disk. Refusal tests need care, because empty bytes are refused too and a file that
 * failed to encode would look like a pass.
 */
#include "rt/SampleData.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "SoundFiles.h"

namespace {

struct FormatCase {
    const char* name;
    int format;
    int rate;
    int channels;
    double ms;
    // Largest allowed difference from ms, in milliseconds. It is 0 only for the case already at
    // 44100 Hz, where 250 ms is exactly 11025 frames.
    double toleranceMs;  // lossy codecs pad or trim a little
};

class DecodeFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DecodeFormats, LengthAtOutputRate) {
    const FormatCase& c = GetParam();
    // Which codecs can be written depends on the libsndfile build, so a missing one skips its case
    // instead of failing it.
    if (!soundfiles::canWrite(c.format, c.rate, c.channels))
        GTEST_SKIP() << c.name << " cannot be written here";
    auto bytes = soundfiles::sine(c.format, c.rate, c.channels, c.ms);
    ASSERT_FALSE(bytes.empty());
    auto data = rt::SampleData::decode(bytes);
    ASSERT_TRUE(data) << c.name;
    EXPECT_EQ(data->rate, 44100);
    EXPECT_NEAR(data->lengthMs(), c.ms, c.toleranceMs) << c.name;
    EXPECT_EQ(data->samples.size() % 2, 0u);
}

// About 0.023 ms. Resampling can land between whole frames: 333 ms at 48000 Hz is 15984 frames,
// which would be 14685.3 frames at 44100 Hz.
constexpr double kOneFrame = 1000.0 / 44100;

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

// Mono is doubled, and away from the edges the interpolated sine stays close to the ideal one.
TEST(Decode, MonoUpsampledSineStaysClean) {
    const int src = 8000;
    const double hz = 200;
    // Float samples keep the source exact enough for the 1e-4 bound below; 16-bit steps are
    // already about 3e-5.
    auto data =
        rt::SampleData::decode(soundfiles::sine(SF_FORMAT_WAV | SF_FORMAT_FLOAT, src, 1, 200, hz, 0.5f));
    ASSERT_TRUE(data);
    double worst = 0;
    for (std::int64_t i = 32; i + 32 < data->frames(); ++i) {  // away from the edges
        const float l = data->samples[i * 2], r = data->samples[i * 2 + 1];
        ASSERT_EQ(l, r);
        // Output frame i is compared with the sine at time i / 44100, so a resampler that delays
        // the signal fails here even if its waveform is smooth.
        const double ideal = 0.5 * std::sin(2 * std::numbers::pi * hz * i / 44100.0);
        worst = std::max(worst, std::abs(l - ideal));
    }
    EXPECT_LT(worst, 1e-4);
}

// The three channels hold 0.25, 0.5 and 0.75. The source is already at 44100 Hz, so 100 frames
// stay 100, and samples 10 and 11 are the left and right of frame 5.
TEST(Decode, StereoKeepsChannelsApartAndDropsExtraOnes) {
    auto stereo = rt::SampleData::decode(soundfiles::make(SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100, 3, 100,
                                                          [](sf_count_t, int c) { return 0.25f * (c + 1); }));
    ASSERT_TRUE(stereo);
    ASSERT_EQ(stereo->frames(), 100);
    EXPECT_FLOAT_EQ(stereo->samples[10], 0.25f);
    EXPECT_FLOAT_EQ(stereo->samples[11], 0.5f);
}

// Even frames hold infinity and odd ones NaN, so both kinds go through the decoder in one file.
TEST(Decode, NonFiniteSamplesBecomeSilence) {
    auto data = rt::SampleData::decode(
        soundfiles::make(SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100, 1, 10, [](sf_count_t i, int) {
            return i % 2 ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity();
        }));
    ASSERT_TRUE(data);
    for (float s : data->samples) EXPECT_EQ(s, 0.0f);
}

TEST(Decode, RefusesWhatCannotSound) {
    const std::vector<std::uint8_t> garbage(1000, 0x5a);
    auto wav = soundfiles::wav(100);
    // Twenty bytes reach just past the RIFF header and the first chunk's own header, so no format
    // fields or samples are left.
    const std::vector<std::uint8_t> truncated(wav.begin(), wav.begin() + 20);
    // Zero frames: a file with a header and nothing to play, not a quiet sound.
    auto silent =
        soundfiles::make(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 0, [](sf_count_t, int) { return 0.f; });
    EXPECT_FALSE(rt::SampleData::decode({}));
    EXPECT_FALSE(rt::SampleData::decode(garbage));
    EXPECT_FALSE(rt::SampleData::decode(truncated));
    EXPECT_FALSE(rt::SampleData::decode(silent));
    EXPECT_FALSE(rt::SampleData::decode(wav, 0));
}

TEST(Decode, RefusesMoreThanThirtyMinutes) {
    // 1 kHz, 8 bits: 31 minutes in under 2 MB.
    auto longWav = soundfiles::make(SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1000, 1, 31 * 60 * 1000,
                                    [](sf_count_t, int) { return 0.f; });
    // Without this check a failed encode would pass the test, as decode() refuses empty bytes for
    // another reason.
    ASSERT_FALSE(longWav.empty());
    EXPECT_FALSE(rt::SampleData::decode(longWav));
    // The same bound holds when the header does not tell the length up front (a raw stream of frames).
    auto longFlac = soundfiles::make(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1000, 1, 31 * 60 * 1000,
                                     [](sf_count_t, int) { return 0.f; });
    // An encoder that does not take this rate leaves the bytes empty, and their refusal would say
    // nothing about the length bound.
    if (!longFlac.empty()) {
        EXPECT_FALSE(rt::SampleData::decode(longFlac));
    }
}

TEST(Decode, FromFileAndNotFromOtherThings) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("rt_audio_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "tone.wav";
    auto bytes = soundfiles::wav(500);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // decodeFile() opens the file.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    auto data = rt::SampleData::decodeFile(file.string());
    ASSERT_TRUE(data);
    EXPECT_NEAR(data->lengthMs(), 500, kOneFrame);
    EXPECT_FALSE(rt::SampleData::decodeFile(dir.string()));
    EXPECT_FALSE(rt::SampleData::decodeFile((dir / "missing.wav").string()));
    fs::remove_all(dir);
}

}  // namespace
