#pragma once
// Sounds made in code for tests: a constant level of a known length at the mixer's rate.
#include <cmath>
#include <memory>

#include "rt/SampleData.h"
#include "rt/Sound.h"

namespace testsupport {

inline rt::Sound tone(double ms, float level = 0.5f) {
    auto d = std::make_shared<rt::SampleData>();
    d->samples.assign(static_cast<std::size_t>(std::llround(ms * d->rate / 1000.0)) * 2, level);
    return rt::Sound(std::move(d));
}

}  // namespace testsupport
