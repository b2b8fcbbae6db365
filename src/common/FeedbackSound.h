#pragma once
// A feedback sound: a short sound of the page movie's library that answers a pupil's action (praise, a
// right or wrong placement, the answer button, the end of a game), looked up by name at every play.
#include <memory>
#include <string>

#include "common/LibrarySounds.h"
#include "rt/SoundChannel.h"

namespace rt {
class DisplayObject;
}

namespace textbook {

class FeedbackSound {
  public:
    enum class Mode {
        OneShot,             // every play on a new channel, nothing stopped first: quick repeats overlap
        Exclusive,           // one channel: a sound that is found cuts off the one before it
        ExclusiveStopFirst,  // one channel, stopped before the lookup: a missing sound also silences it
    };
    FeedbackSound(Mode mode, MissingEnding ending)
        : mode_(mode), ending_(ending), latest_(rt::SoundChannel::idle()) {}
    FeedbackSound(const FeedbackSound&) = delete;
    FeedbackSound& operator=(const FeedbackSound&) = delete;

    // Looks the sound up in the library of `page`'s movie and plays it from its start. False when the
    // library lacks it: the trace line in this sound's wording is written and nothing new sounds.
    bool play(const rt::DisplayObject& page, const std::string& exportName);
    // The channel of the latest play that sounded (one-shot: the latest one), or an idle channel before
    // the first: never null, so it can always be stopped or listened to.
    const std::shared_ptr<rt::SoundChannel>& channel() const { return latest_; }
    // Stops that channel; one-shot plays before the latest one play on.
    void stop() { latest_->stop(); }

  private:
    Mode mode_;
    MissingEnding ending_;
    ExclusiveChannel exclusive_{ExclusiveChannel::PauseMode::StopOnly};
    std::shared_ptr<rt::SoundChannel> latest_;
};

}  // namespace textbook
