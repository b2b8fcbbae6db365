#pragma once
// Sound held in memory: interleaved stereo float frames at their own rate (sounds made in code, tests).
// Immutable once shared, so every voice made from it reads the same block.
#include <cstdint>
#include <memory>
#include <vector>

#include "rt/SoundSource.h"

namespace rt {

struct SampleData : SoundSource {
    int rate = kDefaultRate;
    std::vector<float> samples;  // L, R, L, R ...

    std::int64_t frames() const { return static_cast<std::int64_t>(samples.size() / 2); }

    int sourceRate() const override { return rate; }
    std::int64_t sourceFrames() const override { return frames(); }
    std::unique_ptr<SoundReader> reader() const override;
};

}  // namespace rt
