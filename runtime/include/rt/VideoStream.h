#pragma once
// A video stream plays one local video file: it decodes off the event thread, keeps the picture for the
// player's current time and reports its progress as events on the event thread. rt::Video shows it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rt/Event.h"
#include "rt/EventDispatcher.h"

namespace rt {

namespace ev {
// A VideoStatusEvent.
inline constexpr const char* videoStatus = "videoStatus";
// A VideoMetaEvent.
inline constexpr const char* videoMetadata = "videoMetadata";
}  // namespace ev

// One decoded picture, immutable once published. Pixels are cairo ARGB32: native-endian 0xAARRGGBB words,
// premultiplied (video is opaque, so alpha is 0xFF), rows packed with stride = width * 4 bytes.
struct VideoFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    // Unique per picture in this process (never 0): a renderer may cache a converted surface by it.
    std::uint64_t serial = 0;

    int stride() const { return width * 4; }
    const unsigned char* data() const { return reinterpret_cast<const unsigned char*>(pixels.data()); }
    std::uint32_t pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    static std::uint64_t nextSerial();
};

// "videoStatus": what the stream did. Codes:
//   play-started  the file opened and plays (after every play(), also a play after close())
//   play-stopped  the time reached the end while playing, or a seek went to or past the end; nothing else
//                 (close, a new play, pause or a seek inside the file) sends it
//   not-found     play() named no file
//   failed        the file is not a video this runtime can decode (no metadata follows, no picture shows)
class VideoStatusEvent : public Event {
  public:
    static constexpr const char* playStarted = "play-started";
    static constexpr const char* playStopped = "play-stopped";
    static constexpr const char* notFound = "not-found";
    static constexpr const char* failed = "failed";

    explicit VideoStatusEvent(std::string code) : Event(ev::videoStatus), code(std::move(code)) {}
    std::string code;
    bool isError() const { return code == notFound || code == failed; }
};

// "videoMetadata": sent once after every successful play(), right after play-started. The duration in
// seconds is absent when the file does not declare a positive one.
class VideoMetaEvent : public Event {
  public:
    explicit VideoMetaEvent(std::optional<double> duration) : Event(ev::videoMetadata), duration(duration) {}
    std::optional<double> duration;
};

// The contract every stream keeps (the FFmpeg one from create(), and test doubles). Event thread only.
// A stream belongs to the domain that called play(): that domain's unload closes it. Keep streams in
// std::shared_ptr (create() does); a stream must not outlive its player.
class VideoStream : public EventDispatcher, public std::enable_shared_from_this<VideoStream> {
  public:
    using Factory = std::function<std::shared_ptr<VideoStream>()>;

    // A stream that decodes local files with FFmpeg, unless a factory is installed.
    static std::shared_ptr<VideoStream> create();
    // Installs the factory create() uses (empty: the FFmpeg stream). Returns the previous one.
    static Factory setFactory(Factory factory);

    // Opens a local file and plays it from the start; closes whatever played before, without reports.
    virtual void play(const std::string& location) = 0;
    // Holds the time and the picture; resume() goes on from there.
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Asynchronous: time() and the picture move to `seconds` on a later turn. Negative (or NaN) goes to 0,
    // past the end goes to the end and reports play-stopped. Keeps playing or paused as before.
    virtual void seek(double seconds) = 0;
    // Stops decoding; nothing is reported after it, even what was already on its way. The last picture stays.
    virtual void close() = 0;

    // Sound level 0..1 (clamped) of the video's audio track.
    virtual void setVolume(double volume) = 0;
    virtual double volume() const = 0;

    // The play position in seconds; follows the player's clock (exact on the virtual clock).
    virtual double time() const = 0;
    // Both equal the file size once the file is open (0 before, and after close()).
    virtual std::int64_t bytesLoaded() const = 0;
    virtual std::int64_t bytesTotal() const = 0;

    // The picture for the current time: null before the first one, after a failure, or when none.
    virtual std::shared_ptr<const VideoFrame> currentFrame() const = 0;

  protected:
    VideoStream() = default;
    std::shared_ptr<EventDispatcher> selfReference() override { return weak_from_this().lock(); }
};

}  // namespace rt
