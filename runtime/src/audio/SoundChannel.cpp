/*
 * Answers for one sound by asking the audio core through a weak reference; once the core is gone
 * it reports a frozen position and no playing.
 */
#include "rt/SoundChannel.h"

#include <algorithm>

#include "AudioCore.h"

namespace rt {

// The resting position is capped at the length: starting at 5000 ms in a 3000 ms sound gives 3000.
SoundChannel::SoundChannel(Key, double startMs, double lengthMs, double volume)
    : startMs_(startMs), lengthMs_(lengthMs), frozenMs_(std::min(startMs, lengthMs)), volume_(volume) {}

SoundChannel::~SoundChannel() = default;

std::shared_ptr<SoundChannel> SoundChannel::idle() {
    return detail::AudioCore::idle(0, 0, 1);
}

double SoundChannel::position() const {
    auto core = core_.lock();
    return core ? core->position(*this) : frozenMs_;
}

bool SoundChannel::isPlaying() const {
    auto core = core_.lock();
    return core && core->sounding(*this);
}

void SoundChannel::stop() {
    if (auto core = core_.lock())
        core->stop(*this, false);
    else
        state_ = State::stopped;
}

void SoundChannel::setVolume(double volume) {
    volume_ = detail::clampVolume(volume);
    if (auto core = core_.lock()) core->setVolume(*this);
}

}  // namespace rt
