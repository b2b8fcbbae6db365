#pragma once
// Where a video stream's sound goes: the audio mixer implements this and installs a factory; without one,
// video plays silent (the audio track is not even decoded).
#include <cstddef>
#include <functional>
#include <memory>

namespace rt {

class Player;

namespace detail {

// One stream's sound, from one play() to close(). Every call comes from the event thread; the sink must
// make what it hands to its own mixing thread safe. Audio arrives a little ahead of the stream's time
// (about a third of a second), in order, and should sound as soon as it is written, unless paused.
class VideoAudioSink {
  public:
    static constexpr int sampleRate = 44100;
    static constexpr int channels = 2;

    virtual ~VideoAudioSink() = default;
    // Appends `frames` frames of interleaved stereo float samples (-1..1) at 44,100 Hz.
    virtual void write(const float* interleaved, std::size_t frames) = 0;
    // Drops everything written and not yet sounded (seek, close).
    virtual void flush() = 0;
    // Holds (true) or goes on sounding (false) what was written.
    virtual void setPaused(bool paused) = 0;
    // 0..1, applied to everything not yet sounded.
    virtual void setVolume(double volume) = 0;
};

using VideoAudioSinkFactory = std::function<std::shared_ptr<VideoAudioSink>(Player&)>;

// Installs the factory every stream asks for a sink at play() (empty: no sound). Returns the previous one.
VideoAudioSinkFactory setVideoAudioSinkFactory(VideoAudioSinkFactory factory);
const VideoAudioSinkFactory& videoAudioSinkFactory();

}  // namespace detail
}  // namespace rt
