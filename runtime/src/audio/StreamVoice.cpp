/*
 * Holds at most one channel for a streamed sound: play() stops and drops the previous one first,
 * and the volume stored here carries over to the next start.
 */
#include "rt/StreamVoice.h"

#include <algorithm>

#include "AudioCore.h"
#include "rt/AudioEngine.h"

namespace rt {

void StreamVoice::play(double offsetMs) {
    if (channel_) channel_->stop();
    channel_.reset();
    if (AudioEngine* engine = AudioEngine::current())
        channel_ = engine->core_->start(sound_.data(), offsetMs, volume_, false, owner_);
}

void StreamVoice::stop() {
    if (channel_) channel_->stop();
}

void StreamVoice::setVolume(double factor) {
    volume_ = detail::clampVolume(factor);
    if (channel_) channel_->setVolume(volume_);
}

}  // namespace rt
