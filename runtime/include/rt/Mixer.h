#pragma once
// Sums any number of voices into one stereo float stream. The event thread starts, stops and queries voices
// while an audio thread renders; the mixer's own frame counter is the clock of every voice's position and
// end.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "rt/SoundSource.h"

namespace rt {

namespace detail {
class RateConverter;
}

// A stream of samples written as they come (a video's sound), mixed after the voices. Bounded: what is
// written beyond a few seconds ahead drops the oldest samples.
class MixerStream {
  public:
    void write(const float* interleaved, std::size_t frames);
    void flush();
    void setPaused(bool paused);
    void setGain(float gain);
    std::size_t buffered() const;

  private:
    friend class Mixer;
    void mixInto(float* out, std::int64_t frames);  // out null: only consume
    mutable std::mutex mutex_;
    std::vector<float> ring_;  // interleaved stereo, oldest first from head_
    std::size_t head_ = 0;
    bool paused_ = false;
    float gain_ = 1.0f;
};

class Mixer {
  public:
    using VoiceId = std::uint64_t;  // never reused; 0 is "no voice"

    // What a voice is doing: `played` counts frames sounded since its start (0 unless playing).
    struct VoiceInfo {
        bool playing = false;
        std::int64_t played = 0;
    };

    explicit Mixer(int rate = SoundSource::kDefaultRate);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int rate() const { return rate_; }

    // Starts a voice at `startFrame` (in the mixer's frames) of `source`, converted to the mixer's rate as
    // it sounds. A start at or past the end, or no source, gives 0 and sounds nothing.
    VoiceId start(std::shared_ptr<const SoundSource> source, std::int64_t startFrame, float gain);
    // Silences at once; the voice is forgotten and never reported as ended.
    void stop(VoiceId id);
    void stopAll();
    void setGain(VoiceId id, float gain);
    // Streams sound until removed; a global stop of the voices leaves them alone.
    void addStream(std::shared_ptr<MixerStream> stream);
    void removeStream(const MixerStream* stream);
    VoiceInfo info(VoiceId id) const;
    std::size_t voiceCount() const;
    // Frames rendered or skipped since the mixer was made.
    std::int64_t frame() const;

    // Called with each voice that reached its end, on the thread that rendered, after the mixer's lock is
    // released. Set it before rendering starts.
    void setEndHandler(std::function<void(VoiceId)> handler) { onEnd_ = std::move(handler); }

    // Mixes `frames` stereo frames into `out` (2 * frames floats, overwritten, clipped to [-1, 1]).
    void render(float* out, std::size_t frames);
    // Moves every voice and the clock on as if `frames` had been rendered, without producing sound.
    void advance(std::int64_t frames);

  private:
    struct Voice {
        VoiceId id;
        std::unique_ptr<detail::RateConverter> source;
        std::int64_t end;
        std::int64_t start;
        std::int64_t cursor;
        float gain;
    };
    void step(float* out, std::int64_t frames);
    void reportEnds();

    const int rate_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<std::shared_ptr<MixerStream>> streams_;
    std::vector<VoiceId> ended_;  // filled under the lock, reported after it
    std::vector<VoiceId> reporting_;
    std::int64_t frame_ = 0;
    VoiceId nextId_ = 1;
    std::function<void(VoiceId)> onEnd_;
};

}  // namespace rt
