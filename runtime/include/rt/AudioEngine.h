#pragma once
// The sound of one player: a mixer, an output (the sound device, or a silent one that follows the player's
// clock), and every channel and stream voice sounding through them. A player owns exactly one engine;
// Sound::play() and stopAllSounds() find it through the current player.
#include <cstddef>
#include <memory>

#include "rt/SoundSource.h"

namespace rt {

class Mixer;
class Player;
namespace detail {
struct AudioCore;
}

struct AudioEngineOptions {
    enum class Output {
        automatic,  // silent on a virtual clock, the sound device on a real one
        device,     // the sound device, or silent when none opens
        silent,
    };
    Output output = Output::automatic;
    int rate = SoundSource::kDefaultRate;
};

class AudioEngine {
  public:
    using Options = AudioEngineOptions;
    using Output = AudioEngineOptions::Output;

    // Attaches to `player`, which must outlive the engine; destroy the engine before the player's queue
    // (the device thread posts end reports there). A second engine for one player throws std::logic_error.
    explicit AudioEngine(Player& player, Options options = {});
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // The engine attached to a player, or null.
    static AudioEngine* forPlayer(const Player& player);
    // The engine of the current player, or null.
    static AudioEngine* current();

    int rate() const;
    // True when sound goes to a device rather than the silent, clock-driven output.
    bool hasDevice() const;
    // Silences every channel and stream voice of every domain; no end is reported.
    void stopAll();

    // Probes for tests and diagnostics.
    std::size_t liveChannels() const;
    Mixer& mixer();

    // The shared state behind an engine, for the runtime's own audio sources (a video's sound).
    static std::shared_ptr<detail::AudioCore> coreOf(AudioEngine& e) { return e.core_; }

  private:
    friend class Sound;
    friend class StreamVoice;
    std::shared_ptr<detail::AudioCore> core_;
};

// Stops every sound of the current player (see AudioEngine::stopAll).
void stopAllSounds();

}  // namespace rt
