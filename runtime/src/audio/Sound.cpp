/*
 * Pairs sound data with the engine that plays it: play() starts a channel on the current engine's
 * core, or returns an idle channel at position zero when no engine is current.
 */
#include "rt/Sound.h"

#include "AudioCore.h"
#include "rt/AudioEngine.h"
#include "rt/Domain.h"

namespace rt {

Sound Sound::fromBytes(std::span<const std::uint8_t> bytes) {
    return Sound(SoundSource::encoded(bytes));
}

Sound Sound::fromFile(const std::string& path) {
    return Sound(SoundSource::encodedFile(path));
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, double volume) const {
    if (AudioEngine* engine = AudioEngine::current())
        return engine->core_->start(data_, startMs, volume, true, Domain::current());
    return detail::AudioCore::idle(0, 0, volume);
}

}  // namespace rt
