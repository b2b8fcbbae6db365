#pragma once
// The stream behind VideoStream::create(): presents a VideoDecoder's output on the player's clock, feeds
// the sound to a VideoAudioSink and reports progress through the player's queue.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "rt/VideoStream.h"

namespace rt::detail {

class FileVideoStream final : public VideoStream {
  public:
    FileVideoStream();
    ~FileVideoStream() override;

    void play(const std::string& location) override;
    void pause() override;
    void resume() override;
    void seek(double seconds) override;
    void close() override;
    void setVolume(double volume) override;
    double volume() const override { return volume_; }
    double time() const override;
    std::int64_t bytesLoaded() const override;
    std::int64_t bytesTotal() const override;
    std::shared_ptr<const VideoFrame> currentFrame() const override { return frame_; }

  private:
    struct Session;

    // Takes what the decoder has due for the current time and reports what changed (event thread: the
    // ticker, and a turn after play() and seek()).
    void update();
    void endSession();
    template <class Fn>
    void onLaterTurn(Fn fn);
    void postUpdate();
    void report(std::string code);
    void reportMetadata(std::optional<double> duration);
    double position(double nowMs) const;
    std::optional<double> end() const;

    std::unique_ptr<Session> session_;
    std::uint64_t sessions_ = 0;
    double volume_ = 1;
    std::shared_ptr<const VideoFrame> frame_;
};

}  // namespace rt::detail
