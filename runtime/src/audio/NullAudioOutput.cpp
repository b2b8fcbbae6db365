#include "rt/NullAudioOutput.h"

#include <cmath>

#include "rt/Clock.h"
#include "rt/Mixer.h"

namespace rt {

NullAudioOutput::NullAudioOutput(Mixer& mixer, const Clock& clock)
    : mixer_(mixer), clock_(clock), startMs_(clock.now()), startFrame_(mixer.frame()) {}

void NullAudioOutput::sync() {
    // Rounded to the nearest frame: a timer armed for a voice's end lands on or just after its last frame.
    const double elapsed = clock_.now() - startMs_;
    const auto target =
        startFrame_ + static_cast<std::int64_t>(std::llround(elapsed * mixer_.rate() / 1000.0));
    const std::int64_t behind = target - mixer_.frame();
    if (behind > 0) mixer_.advance(behind);
}

}  // namespace rt
