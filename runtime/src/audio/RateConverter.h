#pragma once
// A voice's view of its source at the mixer's rate. Output frame k sounds source position k * src / out,
// kept exactly as a whole part and a remainder, with 4-point Hermite interpolation between source frames
// (the edges read clamped neighbours). Only a few thousand source frames are held at a time, decoded as
// the voice plays; a jump (a voice moved on without sound) seeks.
#include <cstdint>
#include <memory>
#include <vector>

#include "rt/SoundSource.h"

namespace rt::detail {

class RateConverter {
  public:
    RateConverter(std::shared_ptr<const SoundSource> source, int outRate);
    RateConverter(RateConverter&&) = default;
    RateConverter& operator=(RateConverter&&) = default;

    // Output frames the whole source lasts.
    std::int64_t frames() const { return outFrames_; }
    // Adds output frames [at, at + count) times `gain` to `out` (2 * count floats).
    void mixInto(float* out, std::int64_t at, std::int64_t count, float gain);

  private:
    // Makes the buffer hold source frames [first, last].
    void hold(std::int64_t first, std::int64_t last);
    void readInto(std::int64_t frame, std::int64_t count);

    std::shared_ptr<const SoundSource> source_;
    std::unique_ptr<SoundReader> reader_;  // opened when first needed, on the thread that mixes
    bool readerFailed_ = false;
    std::int64_t srcRate_, outRate_, srcFrames_, outFrames_;
    std::vector<float> buffer_;  // stereo source frames from bufferStart_
    std::int64_t bufferStart_ = 0, bufferFrames_ = 0;
    std::int64_t readerAt_ = -1;  // the frame the reader gives next; -1 unknown
};

}  // namespace rt::detail
