#pragma once
// Decodes one local video file on its own thread into a small queue of pictures (cairo ARGB32) and
// 44,100 Hz stereo float audio, seeking on request. The event thread owns it and takes what is due.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "rt/VideoStream.h"

namespace rt::detail {

struct DecodedAudio {
    double pts = 0;              // seconds from the start of the file
    std::vector<float> samples;  // interleaved stereo
    std::size_t frames() const { return samples.size() / 2; }
};

struct MediaInfo {
    std::optional<double> duration;  // declared by the container, when positive
    std::int64_t fileSize = 0;
    int width = 0;  // of the first picture
    int height = 0;
    bool hasAudio = false;
};

class VideoDecoder {
  public:
    enum class Phase { Opening, Ready, Failed };
    enum class Failure { None, NotFound, Undecodable };

    struct Options {
        bool decodeAudio = false;
        std::size_t pictureQueue = 4;
        double audioQueueSeconds = 1.0;
    };

    // What poll() took and saw.
    struct Poll {
        Phase phase = Phase::Opening;
        Failure failure = Failure::None;
        MediaInfo info;  // valid once Ready
        // The latest seek (or the open) has produced its first picture, or reached the end without one.
        bool settled = false;
        // The newest picture taken (null when none was due).
        std::shared_ptr<const VideoFrame> picture;
        std::vector<DecodedAudio> audio;
        bool eof = false;                  // decoding since the latest seek reached the end of the file
        std::optional<double> contentEnd;  // end of the decoded content, known once the end was reached
    };

    VideoDecoder(std::string path, Options options);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Drops queued output; what follows starts with the picture showing at `seconds` (>= 0).
    void seek(double seconds);

    // Takes the pictures due at `now` (the first picture after the open or a seek even when it is not due
    // yet) and the audio that starts before `audioUntil`. With `wait`, blocks (for a bounded time) until the
    // decoder holds a picture past `now`, reached the end or failed: the virtual clock's lockstep.
    Poll poll(double now, double audioUntil, bool wait);

  private:
    struct Media;
    struct QueuedPicture {
        double pts;
        std::shared_ptr<const VideoFrame> frame;
    };

    void run();
    bool blocked() const;  // under mutex_
    bool current() const { return servedGen_ == requestedGen_; }

    // Called by Media on the decoder thread.
    friend struct Media;
    void publishPicture(double pts, std::shared_ptr<const VideoFrame> frame, const MediaInfo& info);
    void publishAudio(DecodedAudio chunk);
    void publishEnd(double contentEnd);
    void publishFailure(Failure f);

    const std::string path_;
    const Options options_;

    mutable std::mutex mutex_;
    std::condition_variable work_;    // the decoder thread waits for room, a seek or stop
    std::condition_variable output_;  // poll() waits for output
    Phase phase_ = Phase::Opening;
    Failure failure_ = Failure::None;
    MediaInfo info_;
    std::deque<QueuedPicture> pictures_;
    std::deque<DecodedAudio> audio_;
    std::size_t audioFrames_ = 0;
    bool eof_ = false;
    std::optional<double> contentEnd_;
    bool firstTaken_ = false;  // poll() took a picture since the latest seek
    std::uint64_t requestedGen_ = 0;
    std::uint64_t servedGen_ = 0;
    double seekTarget_ = 0;

    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace rt::detail
