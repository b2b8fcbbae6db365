#pragma once
// The desktop's sound device through SDL2: its callback thread pulls stereo float frames from the mixer.
#include <cstdint>
#include <memory>

#include "rt/AudioOutput.h"

namespace rt {

class Mixer;

class SdlAudioOutput : public AudioOutput {
  public:
    // Opens the default device at the mixer's rate (SDL converts when the device differs). Null when no
    // device opens; the caller then falls back to a NullAudioOutput.
    static std::unique_ptr<SdlAudioOutput> open(Mixer& mixer);
    // Closes the device; no callback runs after this returns.
    ~SdlAudioOutput() override;
    bool followsClock() const override { return false; }

  private:
    SdlAudioOutput(Mixer& mixer, std::uint32_t device) : mixer_(mixer), device_(device) {}
    static void callback(void* user, std::uint8_t* stream, int len);
    Mixer& mixer_;
    std::uint32_t device_;
};

}  // namespace rt
