#pragma once
// The silent output of tests and of hosts without a sound device: the mixer follows a clock (the player's
// virtual or real clock), so positions and ends land exactly where that clock says.
#include <cstdint>

#include "rt/AudioOutput.h"

namespace rt {

class Clock;
class Mixer;

class NullAudioOutput : public AudioOutput {
  public:
    // Both must outlive the output. The mixer's current frame is taken to be the clock's present time.
    NullAudioOutput(Mixer& mixer, const Clock& clock);
    void sync() override;
    bool followsClock() const override { return true; }

  private:
    Mixer& mixer_;
    const Clock& clock_;
    double startMs_;
    std::int64_t startFrame_;
};

}  // namespace rt
