#pragma once
// One play of a sound. It belongs to the domain that started it; a natural end dispatches "soundComplete"
// once, on a later turn. A stop silences at once, keeps the position and never leads to an end report.
#include <cstdint>
#include <memory>

#include "rt/EventDispatcher.h"
#include "rt/Player.h"

namespace rt {

class Domain;
namespace detail {
struct AudioCore;
}

class SoundChannel : public EventDispatcher, public std::enable_shared_from_this<SoundChannel> {
    struct Key {};

  public:
    // Made by the audio engine; an idle channel (nothing to sound, no engine) is made the same way.
    SoundChannel(Key, double startMs, double lengthMs, double volume);
    ~SoundChannel() override;
    // A channel that sounds nothing and never reports an end: what stands for a play that could not
    // happen, so that code which keeps a channel can always stop it or listen to it.
    static std::shared_ptr<SoundChannel> idle();

    // Milliseconds into the sound: frozen at a stop, the sound's length after the end.
    double position() const;
    bool isPlaying() const;
    void stop();
    double volume() const { return volume_; }
    // 0 to 1; takes effect at once on a sounding channel.
    void setVolume(double volume);

  protected:
    std::shared_ptr<EventDispatcher> selfReference() override { return shared_from_this(); }

  private:
    friend struct detail::AudioCore;
    enum class State { playing, ending, ended, stopped };

    std::weak_ptr<detail::AudioCore> core_;
    std::uint64_t voice_ = 0;
    State state_ = State::stopped;
    bool reportsEnd_ = true;
    double startMs_;
    double lengthMs_;
    double frozenMs_;
    double volume_;
    std::weak_ptr<Domain> domain_;
    std::uint64_t unloadToken_ = 0;
    TimerHandle endTimer_;
};

}  // namespace rt
