#pragma once
// Decoded sound: interleaved stereo float frames at one output rate. Immutable once made, so every sound
// and voice made from one asset shares the same block.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace rt {

struct SampleData {
    static constexpr int kDefaultRate = 44100;
    // Longer input is refused rather than decoded: a bound on memory for untrusted files.
    static constexpr double kMaxLengthMs = 30.0 * 60.0 * 1000.0;

    int rate = kDefaultRate;
    std::vector<float> samples;  // L, R, L, R ...

    std::int64_t frames() const { return static_cast<std::int64_t>(samples.size() / 2); }
    double lengthMs() const { return rate > 0 ? static_cast<double>(frames()) * 1000.0 / rate : 0.0; }

    // WAV, OGG, FLAC or MP3 from memory or a regular file, converted to stereo at `rate` (mono is doubled,
    // further channels are dropped). Null when the data cannot be read, is empty or is too long.
    static std::shared_ptr<const SampleData> decode(std::span<const std::uint8_t> bytes,
                                                    int rate = kDefaultRate);
    static std::shared_ptr<const SampleData> decodeFile(const std::string& path, int rate = kDefaultRate);
};

}  // namespace rt
