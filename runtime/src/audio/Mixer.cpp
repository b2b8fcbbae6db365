/*
 * Sums voices, which play a SoundSource from a start frame, and streams, whose samples are pushed
 * in, into one stereo float block. render and advance both go through step under mutex_: render
 * produces sound, advance only moves the positions on. Voices that run out are erased there and
 * their ids queued in ended_, which reportEnds hands to onEnd_ once the lock is released. A
 * MixerStream has its own mutex, taken inside the mixer's while mixing.
 */
#include "rt/Mixer.h"

#include <algorithm>
#include <cmath>

#include "RateConverter.h"

namespace rt {
namespace {

float clampGain(float g) {
    // NaN and both infinities become silence; std::clamp alone would let NaN through.
    return std::isfinite(g) ? std::clamp(g, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

namespace {
constexpr std::size_t kStreamMaxFrames = 44100 * 4;
}

void MixerStream::write(const float* interleaved, std::size_t frames) {
    if (!interleaved || frames == 0) return;
    std::lock_guard lock(mutex_);
    // head_ counts floats already played, not frames. They are erased only once they fill more
    // than half of ring_, so most writes need no move: with 1000 floats and head_ at 600, the
    // other 400 move to the front.
    if (head_ > 0 && head_ * 2 > ring_.size()) {
        ring_.erase(ring_.begin(), ring_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }
    ring_.insert(ring_.end(), interleaved, interleaved + frames * 2);
    std::size_t live = (ring_.size() - head_) / 2;
    // On overflow the oldest sound goes: 176400 waiting frames plus 1000 new ones move head_ on by
    // 2000 floats.
    if (live > kStreamMaxFrames) head_ += (live - kStreamMaxFrames) * 2;
}

void MixerStream::flush() {
    std::lock_guard lock(mutex_);
    ring_.clear();
    head_ = 0;
}

void MixerStream::setPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

void MixerStream::setGain(float gain) {
    std::lock_guard lock(mutex_);
    gain_ = clampGain(gain);
}

std::size_t MixerStream::buffered() const {
    std::lock_guard lock(mutex_);
    return (ring_.size() - head_) / 2;
}

void MixerStream::mixInto(float* out, std::int64_t frames) {
    std::lock_guard lock(mutex_);
    if (paused_) return;
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(frames), (ring_.size() - head_) / 2);
    // A null out or zero gain still consumes n frames, so a muted stream keeps time; a paused one
    // has returned above with its samples kept.
    if (out && gain_ > 0.0f)
        for (std::size_t i = 0; i < n * 2; ++i) out[i] += ring_[head_ + i] * gain_;
    head_ += n * 2;
    if (head_ == ring_.size()) {
        ring_.clear();
        head_ = 0;
    }
}

void Mixer::addStream(std::shared_ptr<MixerStream> stream) {
    if (!stream) return;
    std::lock_guard lock(mutex_);
    streams_.push_back(std::move(stream));
}

void Mixer::removeStream(const MixerStream* stream) {
    // Declared before the lock and so destroyed after it: if this is the last reference, the
    // stream is freed with mutex_ released.
    std::shared_ptr<MixerStream> release;
    std::lock_guard lock(mutex_);
    for (auto it = streams_.begin(); it != streams_.end(); ++it)
        if (it->get() == stream) {
            release = std::move(*it);
            streams_.erase(it);
            return;
        }
}

Mixer::Mixer(int rate) : rate_(rate) {
    voices_.reserve(64);
    ended_.reserve(64);
    reporting_.reserve(64);
}

Mixer::~Mixer() = default;

Mixer::VoiceId Mixer::start(std::shared_ptr<const SoundSource> source, std::int64_t startFrame, float gain) {
    if (!source) return 0;
    startFrame = std::max<std::int64_t>(0, startFrame);
    // Made here, on the caller's thread; the decoder opens when the voice is first heard.
    auto converter = std::make_unique<detail::RateConverter>(std::move(source), rate_);
    const std::int64_t end = converter->frames();
    if (startFrame >= end) return 0;
    std::lock_guard lock(mutex_);
    const VoiceId id = nextId_++;
    // Start and cursor begin equal, so info counts the played frames from 0.
    voices_.push_back(Voice{id, std::move(converter), end, startFrame, startFrame, clampGain(gain)});
    return id;
}

void Mixer::stop(VoiceId id) {
    std::unique_ptr<detail::RateConverter> release;  // freed outside the lock
    std::lock_guard lock(mutex_);
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) return;
    release = std::move(it->source);
    voices_.erase(it);
}

void Mixer::stopAll() {
    std::vector<Voice> gone;
    std::lock_guard lock(mutex_);
    gone.swap(voices_);
    // The swap gave the reserved capacity away together with the old voices.
    voices_.reserve(64);
}

void Mixer::setGain(VoiceId id, float gain) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.id == id) v.gain = clampGain(gain);
}

Mixer::VoiceInfo Mixer::info(VoiceId id) const {
    std::lock_guard lock(mutex_);
    for (const Voice& v : voices_)
        if (v.id == id) return {true, v.cursor - v.start};
    return {};
}

std::size_t Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

std::int64_t Mixer::frame() const {
    std::lock_guard lock(mutex_);
    return frame_;
}

void Mixer::render(float* out, std::size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    {
        std::lock_guard lock(mutex_);
        step(out, static_cast<std::int64_t>(frames));
    }
    for (std::size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    reportEnds();
}

void Mixer::advance(std::int64_t frames) {
    if (frames <= 0) return;
    {
        std::lock_guard lock(mutex_);
        step(nullptr, frames);
    }
    reportEnds();
}

void Mixer::step(float* out, std::int64_t frames) {
    frame_ += frames;
    for (auto& stream : streams_) stream->mixInto(out, frames);
    // Ended voices are moved to the back and erased in one pass; their decoders close here, on the
    // rendering thread, and their data goes only when no sound or channel holds it any more.
    auto keep = voices_.begin();
    for (auto it = voices_.begin(); it != voices_.end(); ++it) {
        Voice& v = *it;
        // With 512 frames asked and 100 left, the voice adds 100 and is queued as ended; the rest
        // of the block gets nothing from it.
        const std::int64_t n = std::min(frames, v.end - v.cursor);
        if (out) v.source->mixInto(out, v.cursor, n, v.gain);
        v.cursor += n;
        if (v.cursor >= v.end) {
            ended_.push_back(v.id);
            continue;
        }
        if (keep != it) *keep = std::move(v);
        ++keep;
    }
    voices_.erase(keep, voices_.end());
}

void Mixer::reportEnds() {
    {
        std::lock_guard lock(mutex_);
        if (ended_.empty()) return;
        // reporting_ is empty here, so the swap empties ended_ and both vectors keep their
        // capacity. The ids are then read without the lock, so that onEnd_ may call the mixer;
        // render and advance must therefore not overlap on two threads.
        reporting_.swap(ended_);
    }
    if (onEnd_)
        for (VoiceId id : reporting_) onEnd_(id);
    reporting_.clear();
}

}  // namespace rt
