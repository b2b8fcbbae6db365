#include "rt/AudioEngine.h"

#include "rt/VideoAudioSink.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "AudioCore.h"
#include "rt/Domain.h"
#include "rt/NullAudioOutput.h"
#include "rt/Player.h"
#include "rt/PlayerPart.h"
#include "rt/SdlAudioOutput.h"

namespace rt {
namespace detail {
std::shared_ptr<VideoAudioSink> makeVideoAudioSink(Player& player);
}
namespace {

std::mutex registryMutex;
std::vector<std::pair<const Player*, AudioEngine*>> registry;

double cleanStart(double ms) {
    return std::isfinite(ms) && ms > 0 ? ms : 0.0;
}

// Every player sounds through an engine of its own, made with it.
struct EnginePart : PlayerPart {
    explicit EnginePart(Player& player) : engine(player) {}
    AudioEngine engine;
};

std::unique_ptr<PlayerPart> makeEngine(Player& player) {
    return std::make_unique<EnginePart>(player);
}

[[maybe_unused]] const bool registered = registerPlayerPart(makeEngine);

}  // namespace

namespace detail {

std::shared_ptr<SoundChannel> AudioCore::idle(double startMs, double lengthMs, double volume) {
    auto ch = std::make_shared<SoundChannel>(SoundChannel::Key{}, startMs, lengthMs, clampVolume(volume));
    ch->state_ = SoundChannel::State::ended;
    return ch;
}

std::shared_ptr<SoundChannel> AudioCore::start(std::shared_ptr<const SoundSource> data, double startMs,
                                               double volume, bool reportsEnd,
                                               const std::shared_ptr<Domain>& owner) {
    startMs = cleanStart(startMs);
    volume = clampVolume(volume);
    const std::int64_t frames = data ? data->framesAt(mixer.rate()) : 0;
    const bool canSound = frames > 0;
    const double length = canSound ? data->lengthMs(mixer.rate()) : 0.0;
    auto ch = std::make_shared<SoundChannel>(SoundChannel::Key{}, startMs, length, volume);
    ch->core_ = weak_from_this();
    ch->reportsEnd_ = reportsEnd;
    if (!Domain::isAlive(owner)) {
        // Code of an unloaded movie gets a channel that is already stopped.
        ch->state_ = SoundChannel::State::stopped;
        ch->frozenMs_ = std::min(startMs, length);
        return ch;
    }
    const std::int64_t startFrame =
        canSound && startMs < length ? std::llround(startMs * mixer.rate() / 1000.0) : 0;
    const bool pastEnd = !canSound || startMs >= length || startFrame >= frames;
    if (pastEnd) {
        ch->frozenMs_ = length;
        ch->state_ = SoundChannel::State::ended;
        if (!reportsEnd) return ch;
        ch->state_ = SoundChannel::State::ending;
        // Posted from the playing code's domain: when that unloads first the report is dropped with it.
        player.post([w = weak_from_this(), ch] {
            if (auto core = w.lock()) core->reportEnd(ch);
        });
    } else {
        sync();
        ch->voice_ = mixer.start(data, startFrame, static_cast<float>(volume));
        ch->state_ = SoundChannel::State::playing;
        if (output && output->followsClock()) {
            // The mixer only moves when asked; a shell timer asks at the end so that it is seen on time.
            // The slack (under one frame) keeps rounding from landing just short of the last frame.
            DomainScope shell(nullptr);
            const double remainingMs = static_cast<double>(frames - startFrame) * 1000.0 / mixer.rate();
            ch->endTimer_ = player.setTimeout(remainingMs + 0.01, [w = weak_from_this()] {
                if (auto core = w.lock()) core->sync();
            });
        }
    }
    live.push_back(ch);
    if (owner) {
        ch->domain_ = owner;
        ch->unloadToken_ = owner->onUnload([w = weak_from_this(), wc = std::weak_ptr<SoundChannel>(ch)] {
            auto core = w.lock();
            auto c = wc.lock();
            if (core && c) core->stop(*c, true);
        });
    }
    return ch;
}

double AudioCore::position(const SoundChannel& ch) {
    if (ch.state_ != SoundChannel::State::playing) return ch.frozenMs_;
    sync();
    const Mixer::VoiceInfo info = mixer.info(ch.voice_);
    if (!info.playing) return ch.lengthMs_;  // ended; the report is on its way
    const double ms = ch.startMs_ + static_cast<double>(info.played) * 1000.0 / mixer.rate();
    return std::min(ms, ch.lengthMs_);
}

bool AudioCore::sounding(const SoundChannel& ch) {
    if (ch.state_ != SoundChannel::State::playing) return false;
    sync();
    return mixer.info(ch.voice_).playing;
}

void AudioCore::stop(SoundChannel& ch, bool fromUnload) {
    if (ch.state_ == SoundChannel::State::playing) ch.frozenMs_ = position(ch);
    if (ch.state_ == SoundChannel::State::playing || ch.state_ == SoundChannel::State::ending) {
        release(ch, fromUnload);
        ch.state_ = SoundChannel::State::stopped;
    }
}

void AudioCore::setVolume(SoundChannel& ch) {
    if (ch.state_ == SoundChannel::State::playing) mixer.setGain(ch.voice_, static_cast<float>(ch.volume_));
}

void AudioCore::stopAll() {
    const auto all = live;
    for (const auto& ch : all) stop(*ch, false);
    mixer.stopAll();
}

void AudioCore::shutdown() {
    const auto all = live;
    for (const auto& ch : all) {
        stop(*ch, false);
        ch->core_.reset();
    }
    live.clear();
}

void AudioCore::finish(Mixer::VoiceId id) {
    auto it = std::find_if(live.begin(), live.end(), [id](const auto& ch) {
        return ch->voice_ == id && ch->state_ == SoundChannel::State::playing;
    });
    if (it == live.end()) return;  // stopped since
    const auto ch = *it;
    ch->frozenMs_ = ch->lengthMs_;
    release(*ch, false);
    ch->state_ = SoundChannel::State::ended;
    if (ch->reportsEnd_) {
        Event e(ev::soundComplete);
        ch->dispatchEvent(e);
    }
}

void AudioCore::reportEnd(const std::shared_ptr<SoundChannel>& ch) {
    if (ch->state_ != SoundChannel::State::ending) return;
    release(*ch, false);
    ch->state_ = SoundChannel::State::ended;
    Event e(ev::soundComplete);
    ch->dispatchEvent(e);
}

void AudioCore::release(SoundChannel& ch, bool fromUnload) {
    if (ch.voice_) mixer.stop(ch.voice_);
    ch.endTimer_.cancel();
    if (ch.unloadToken_ && !fromUnload)
        if (auto d = ch.domain_.lock()) d->forget(ch.unloadToken_);
    ch.unloadToken_ = 0;
    // `ch` may be owned only by `live`: keep it alive until the caller is done with it.
    std::shared_ptr<SoundChannel> keep;
    auto it = std::find_if(live.begin(), live.end(), [&](const auto& p) { return p.get() == &ch; });
    if (it != live.end()) {
        keep = std::move(*it);
        live.erase(it);
    }
    ch.voice_ = 0;
}

}  // namespace detail

AudioEngine::AudioEngine(Player& player, Options options) {
    {
        std::lock_guard lock(registryMutex);
        for (const auto& [p, e] : registry)
            if (p == &player) throw std::logic_error("this player has an audio engine already");
        registry.emplace_back(&player, this);
    }
    core_ = std::make_shared<detail::AudioCore>(player, options.rate);
    // Runs on whichever thread renders. Posted as the shell's: the report must not lapse with the domain of
    // whatever code happened to make the mixer catch up.
    core_->mixer.setEndHandler([w = std::weak_ptr<detail::AudioCore>(core_), &player](Mixer::VoiceId id) {
        DomainScope shell(nullptr);
        player.post([w, id] {
            if (auto core = w.lock()) core->finish(id);
        });
    });
    const bool wantDevice = options.output == Output::device ||
                            (options.output == Output::automatic && !player.clock().isVirtual());
    if (wantDevice) core_->output = SdlAudioOutput::open(core_->mixer);
    if (!core_->output) core_->output = std::make_unique<NullAudioOutput>(core_->mixer, player.clock());
    // Video streams sound through the mixer of the player they play on.
    if (!detail::videoAudioSinkFactory()) detail::setVideoAudioSinkFactory(detail::makeVideoAudioSink);
}

AudioEngine::~AudioEngine() {
    core_->sync();          // positions are frozen where the clock stands
    core_->output.reset();  // closes the device: nothing renders or posts from now on
    core_->shutdown();
    std::lock_guard lock(registryMutex);
    std::erase_if(registry, [this](const auto& entry) { return entry.second == this; });
}

AudioEngine* AudioEngine::forPlayer(const Player& player) {
    std::lock_guard lock(registryMutex);
    for (const auto& [p, e] : registry)
        if (p == &player) return e;
    return nullptr;
}

AudioEngine* AudioEngine::current() {
    Player* p = Player::current();
    return p ? forPlayer(*p) : nullptr;
}

int AudioEngine::rate() const {
    return core_->mixer.rate();
}
bool AudioEngine::hasDevice() const {
    return core_->output && !core_->output->followsClock();
}
void AudioEngine::stopAll() {
    core_->stopAll();
}
std::size_t AudioEngine::liveChannels() const {
    return core_->live.size();
}
Mixer& AudioEngine::mixer() {
    return core_->mixer;
}

void stopAllSounds() {
    if (AudioEngine* e = AudioEngine::current()) e->stopAll();
}

}  // namespace rt
