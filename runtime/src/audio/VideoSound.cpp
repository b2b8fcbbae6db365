// A video's sound through the player's mixer: each play() of a stream gets a mixer stream of its own.
#include <memory>

#include "AudioCore.h"
#include "rt/AudioEngine.h"
#include "rt/Mixer.h"
#include "rt/VideoAudioSink.h"

namespace rt {
namespace {

class MixerVideoSink : public detail::VideoAudioSink {
  public:
    MixerVideoSink(std::shared_ptr<detail::AudioCore> core)
        : core_(core), stream_(std::make_shared<MixerStream>()) {
        core->mixer.addStream(stream_);
    }
    ~MixerVideoSink() override {
        if (auto core = core_.lock()) core->mixer.removeStream(stream_.get());
    }
    void write(const float* interleaved, std::size_t frames) override {
        if (auto core = core_.lock()) core->sync();  // the silent output catches up with the clock first
        stream_->write(interleaved, frames);
    }
    void flush() override { stream_->flush(); }
    void setPaused(bool paused) override { stream_->setPaused(paused); }
    void setVolume(double volume) override { stream_->setGain(static_cast<float>(volume)); }

  private:
    std::weak_ptr<detail::AudioCore> core_;
    std::shared_ptr<MixerStream> stream_;
};

}  // namespace

namespace detail {
std::shared_ptr<VideoAudioSink> makeVideoAudioSink(Player& player) {
    AudioEngine* engine = AudioEngine::forPlayer(player);
    if (!engine) return nullptr;
    return std::make_shared<MixerVideoSink>(AudioEngine::coreOf(*engine));
}
}  // namespace detail

}  // namespace rt
