#pragma once
// The shared state behind an AudioEngine. Channels, timers, domain cleanups and queued end reports hold it
// weakly, so none of them dangles when the engine goes first.
#include <memory>
#include <vector>

#include "rt/AudioOutput.h"
#include "rt/Mixer.h"
#include "rt/SoundChannel.h"

namespace rt {
class Domain;
class Player;
}  // namespace rt

namespace rt::detail {

// Volumes and factors run from 0 to 1; NaN counts as silence.
inline double clampVolume(double v) {
    return v >= 0 ? (v < 1 ? v : 1.0) : 0.0;
}

struct AudioCore : std::enable_shared_from_this<AudioCore> {
    AudioCore(Player& player, int rate) : player(player), mixer(rate) {}

    // Event thread only.
    void sync() {
        if (output) output->sync();
    }
    std::shared_ptr<SoundChannel> start(std::shared_ptr<const SoundSource> data, double startMs,
                                        double volume, bool reportsEnd, const std::shared_ptr<Domain>& owner);
    static std::shared_ptr<SoundChannel> idle(double startMs, double lengthMs, double volume);
    double position(const SoundChannel& ch);
    bool sounding(const SoundChannel& ch);
    void stop(SoundChannel& ch, bool fromUnload);
    void setVolume(SoundChannel& ch);
    void stopAll();
    // A voice's end, delivered on the event thread through the player's queue.
    void finish(Mixer::VoiceId id);
    // The end of a channel that started at or past its end.
    void reportEnd(const std::shared_ptr<SoundChannel>& ch);
    // Detaches every live channel, frozen where it stands (the engine is going away).
    void shutdown();

    Player& player;
    Mixer mixer;
    std::unique_ptr<AudioOutput> output;
    std::vector<std::shared_ptr<SoundChannel>> live;  // playing, or with an end report on its way

  private:
    void release(SoundChannel& ch, bool fromUnload);
};

}  // namespace rt::detail
