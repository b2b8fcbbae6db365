#pragma once
// A scripted stand-in for rt::VideoStream, for the cases a real file cannot make (no duration, a late or
// smaller duration, bytes still loading, a slow seek, a failure): it records what the code under test asks
// and delivers what the test scripts, always on a later turn, and nothing after close().
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rt/Player.h"
#include "rt/VideoStream.h"

namespace testsupport {

class FakeVideoStream : public rt::VideoStream {
  public:
    // The script for every play(): "play-started" and metadata with `duration` (unless !sendsMetadata),
    // or only the `failure` status when one is set.
    std::optional<double> duration = 2.0;
    bool sendsMetadata = true;
    std::string failure;
    std::int64_t loaded = 1000;
    std::int64_t total = 1000;
    // A seek takes effect this many milliseconds later (0: on the next turn).
    double seekDelayMs = 0;

    // Delivered on a later turn.
    void sendStatus(std::string code);
    void sendMetadata(std::optional<double> duration);
    // The natural end: the time goes to the duration, then play-stopped.
    void finish();
    // Shows a flat picture.
    void setPicture(int width, int height, std::uint32_t argb);

    // What the code under test did.
    std::vector<std::string> plays;
    std::vector<double> seeks;
    int pauses = 0;
    int resumes = 0;
    int closes = 0;
    bool isOpen() const { return open_; }
    bool isPaused() const { return paused_; }

    void play(const std::string& location) override;
    void pause() override;
    void resume() override;
    void seek(double seconds) override;
    void close() override;
    void setVolume(double v) override { volume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
    double volume() const override { return volume_; }
    double time() const override;
    std::int64_t bytesLoaded() const override { return open_ ? loaded : 0; }
    std::int64_t bytesTotal() const override { return open_ ? total : 0; }
    std::shared_ptr<const rt::VideoFrame> currentFrame() const override { return frame_; }

  private:
    template <class Fn>
    void later(Fn fn, double delayMs = -1);
    double now() const;
    void moveTo(double seconds);

    std::uint64_t generation_ = 0;  // bumped by play() and close(): what was queued before is dropped
    bool open_ = false;
    bool paused_ = false;
    bool ended_ = false;  // finish() holds the time at the end
    double anchorTime_ = 0;
    double anchorClock_ = 0;
    double volume_ = 1;
    std::shared_ptr<const rt::VideoFrame> frame_;
};

// While alive, every rt::VideoStream::create() makes a FakeVideoStream; `made` holds them in order.
class FakeVideoStreams {
  public:
    FakeVideoStreams();
    ~FakeVideoStreams();
    FakeVideoStreams(const FakeVideoStreams&) = delete;
    FakeVideoStreams& operator=(const FakeVideoStreams&) = delete;

    std::vector<std::shared_ptr<FakeVideoStream>> made;
    FakeVideoStream& last() { return *made.back(); }

  private:
    rt::VideoStream::Factory previous_;
};

}  // namespace testsupport
