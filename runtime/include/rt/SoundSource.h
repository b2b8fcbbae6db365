#pragma once
// What a voice plays: stereo float frames at the source's own rate, read in order (with seeks) by a reader
// of the voice's own. Sources are immutable and shared; a long sound is decoded as it plays, never whole.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace rt {

// One pass over a source. Not shared between threads: each voice opens its own.
class SoundReader {
  public:
    virtual ~SoundReader() = default;
    // Up to `frames` frames from the current position into `stereo` (L, R, ...); fewer at the end or on a
    // fault of the data.
    virtual std::int64_t read(float* stereo, std::int64_t frames) = 0;
    // Moves to a frame; false when the data cannot seek there.
    virtual bool seek(std::int64_t frame) = 0;
};

class SoundSource {
  public:
    static constexpr int kDefaultRate = 44100;
    // Longer input is refused rather than played: a bound on what untrusted files can make us do.
    static constexpr double kMaxLengthMs = 30.0 * 60.0 * 1000.0;

    virtual ~SoundSource() = default;
    virtual int sourceRate() const = 0;
    virtual std::int64_t sourceFrames() const = 0;
    // A new reader at frame 0; null when the data cannot be read.
    virtual std::unique_ptr<SoundReader> reader() const = 0;

    // How many frames the whole source lasts at `rate`: every k with k * sourceRate / rate < sourceFrames.
    std::int64_t framesAt(int rate) const;
    // The length in milliseconds at `rate` (whole frames of that rate).
    double lengthMs(int rate = kDefaultRate) const;

    // WAV, OGG, FLAC or MP3 from memory, decoded as it is read (mono is doubled, further channels are
    // dropped). Null when the data cannot be read, is empty or is too long.
    static std::shared_ptr<const SoundSource> encoded(std::shared_ptr<const std::vector<std::uint8_t>> bytes);
    static std::shared_ptr<const SoundSource> encoded(std::span<const std::uint8_t> bytes);
    // The same from a regular file, read whole first.
    static std::shared_ptr<const SoundSource> encodedFile(const std::string& path);
};

}  // namespace rt
