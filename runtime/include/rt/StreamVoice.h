#pragma once
// The sound bound to a clip's timeline. The clip plays it from the time of its current frame, stops it when
// the clip stops, plays it again from the new time after a jump, and sets its volume factor whenever the
// clip's (or an ancestor's) volume changes. It never reports an end. A global stop or the unload of its
// domain silences it; the clip brings it back by calling play() the next time it plays or jumps.
#include <memory>

#include "rt/Domain.h"
#include "rt/Sound.h"

namespace rt {

class StreamVoice {
  public:
    StreamVoice() = default;
    // The voice belongs to `owner` (by default the domain running now, normally the clip's movie).
    explicit StreamVoice(Sound sound, std::shared_ptr<Domain> owner = Domain::current())
        : sound_(std::move(sound)), owner_(std::move(owner)) {}
    ~StreamVoice() { stop(); }
    StreamVoice(const StreamVoice&) = delete;
    StreamVoice& operator=(const StreamVoice&) = delete;
    StreamVoice(StreamVoice&&) = default;
    StreamVoice& operator=(StreamVoice&&) = default;

    // Sounds from `offsetMs` (a seek when already sounding). At or past the end it stays silent.
    void play(double offsetMs);
    void stop();
    bool isPlaying() const { return channel_ && channel_->isPlaying(); }
    double position() const { return channel_ ? channel_->position() : 0.0; }
    double length() const { return sound_.length(); }
    // The clip's volume factor, 0 to 1; applies at once.
    void setVolume(double factor);
    double volume() const { return volume_; }

  private:
    Sound sound_;
    std::shared_ptr<Domain> owner_;
    double volume_ = 1.0;
    std::shared_ptr<SoundChannel> channel_;
};

}  // namespace rt
