#include "video/FileVideoStream.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "rt/Clock.h"
#include "rt/Domain.h"
#include "rt/Player.h"
#include "rt/Trace.h"
#include "rt/VideoAudioSink.h"
#include "video/VideoDecoder.h"

namespace rt::detail {

namespace {
// Sound is handed to the sink this far ahead of the picture, so the sink never runs dry between ticks.
constexpr double audioLead = 0.3;
// No seek target beyond this (seconds) reaches FFmpeg's integer timestamps, even before the end is known.
constexpr double furthestSeek = 1e9;
}  // namespace

// One play(): from there to close(), the next play() or the domain's unload.
struct FileVideoStream::Session {
    std::uint64_t id = 0;
    Player* player = nullptr;
    std::unique_ptr<VideoDecoder> decoder;
    std::shared_ptr<VideoAudioSink> sink;
    TimerHandle ticker;
    std::weak_ptr<Domain> domain;
    std::uint64_t unloadId = 0;

    bool opened = false;
    bool failed = false;
    MediaInfo info;
    std::optional<double> contentEnd;

    // The play position is anchorTime at anchorClock (ms), moving with the clock unless paused.
    bool paused = false;
    double anchorTime = 0;
    double anchorClock = 0;
    std::optional<double> pendingSeek;
    double pendingSeekClock = 0;
    bool endReported = false;

    bool lockstep() const { return player->clock().isVirtual(); }
};

FileVideoStream::FileVideoStream() = default;
FileVideoStream::~FileVideoStream() {
    endSession();
}

template <class Fn>
void FileVideoStream::onLaterTurn(Fn fn) {
    std::weak_ptr<VideoStream> weak = weak_from_this();
    const std::uint64_t id = session_->id;
    session_->player->post([weak, id, fn = std::move(fn)] {
        auto self = weak.lock();
        auto* me = static_cast<FileVideoStream*>(self.get());
        // A closed (or replaced) session reports nothing, whatever was already queued.
        if (me && me->session_ && me->session_->id == id) fn(*me);
    });
}

void FileVideoStream::play(const std::string& location) {
    endSession();
    Player* player = Player::current();
    if (!player) {
        trace("video: no player to play " + location);
        return;
    }
    if (!Domain::isAlive(Domain::current())) return;  // code of an unloaded movie starts nothing
    auto s = std::make_unique<Session>();
    s->id = ++sessions_;
    s->player = player;
    if (const auto& factory = videoAudioSinkFactory()) s->sink = factory(*player);
    if (s->sink) s->sink->setVolume(volume_);
    VideoDecoder::Options options;
    options.decodeAudio = s->sink != nullptr;
    s->decoder = std::make_unique<VideoDecoder>(location, options);
    s->anchorClock = player->clock().now();

    const std::uint64_t id = s->id;
    if (const auto& domain = Domain::current()) {
        s->domain = domain;
        s->unloadId = domain->onUnload([this, id] {
            if (!session_ || session_->id != id) return;
            session_->unloadId = 0;  // the domain is dropping it already
            endSession();
        });
    }
    s->ticker = player->setInterval(player->frameInterval(), [this, id] {
        if (session_ && session_->id == id) update();
    });
    session_ = std::move(s);
    postUpdate();
}

void FileVideoStream::pause() {
    if (!session_ || session_->paused) return;
    Session& s = *session_;
    double now = s.player->clock().now();
    s.anchorTime = position(now);
    s.anchorClock = now;
    s.paused = true;
    if (s.sink) s.sink->setPaused(true);
}

void FileVideoStream::resume() {
    if (!session_ || !session_->paused) return;
    Session& s = *session_;
    s.anchorClock = s.player->clock().now();
    s.paused = false;
    if (s.sink) s.sink->setPaused(false);
}

void FileVideoStream::seek(double seconds) {
    if (!session_ || session_->failed) return;
    Session& s = *session_;
    if (!(seconds > 0)) seconds = 0;  // NaN too
    seconds = std::min(seconds, end().value_or(furthestSeek));
    s.pendingSeek = seconds;
    s.pendingSeekClock = s.player->clock().now();
    s.decoder->seek(seconds);
    postUpdate();
}

void FileVideoStream::close() {
    endSession();
}

void FileVideoStream::setVolume(double volume) {
    volume_ = volume > 0 ? std::min(volume, 1.0) : 0.0;
    if (session_ && session_->sink) session_->sink->setVolume(volume_);
}

double FileVideoStream::time() const {
    if (!session_ || session_->failed) return 0;
    return position(session_->player->clock().now());
}

std::int64_t FileVideoStream::bytesLoaded() const {
    return session_ && session_->opened ? session_->info.fileSize : 0;
}

std::int64_t FileVideoStream::bytesTotal() const {
    return bytesLoaded();
}

std::optional<double> FileVideoStream::end() const {
    if (!session_) return std::nullopt;
    if (session_->opened && session_->info.duration) return session_->info.duration;
    return session_->contentEnd;
}

double FileVideoStream::position(double nowMs) const {
    const Session& s = *session_;
    // On the real clock the time starts when the file is open; the virtual clock treats opening as instant.
    if (!s.opened && !s.lockstep()) return s.anchorTime;
    double t = s.anchorTime;
    if (!s.paused) t += (nowMs - s.anchorClock) / 1000.0;
    if (auto e = end()) t = std::min(t, *e);
    return std::max(t, 0.0);
}

void FileVideoStream::update() {
    if (!session_ || session_->failed) return;
    Session& s = *session_;
    const double now = s.player->clock().now();
    const bool lockstep = s.lockstep();

    double t = s.pendingSeek ? std::min(*s.pendingSeek, end().value_or(furthestSeek)) : position(now);
    double audioUntil =
        (s.sink && !s.paused && !s.pendingSeek) ? t + audioLead : -std::numeric_limits<double>::infinity();
    VideoDecoder::Poll poll = s.decoder->poll(t, audioUntil, lockstep);

    if (poll.phase == VideoDecoder::Phase::Failed) {
        s.failed = true;
        frame_.reset();
        report(poll.failure == VideoDecoder::Failure::NotFound ? VideoStatusEvent::notFound
                                                               : VideoStatusEvent::failed);
        return;
    }
    if (poll.contentEnd) s.contentEnd = poll.contentEnd;
    if (poll.phase == VideoDecoder::Phase::Ready && !s.opened) {
        s.opened = true;
        s.info = poll.info;
        if (!lockstep && !s.paused) s.anchorClock = now;
        report(VideoStatusEvent::playStarted);
        reportMetadata(s.info.duration);
    }
    if (s.pendingSeek && poll.settled) {
        double target = std::min(*s.pendingSeek, end().value_or(furthestSeek));
        s.pendingSeek.reset();
        s.anchorTime = target;
        s.anchorClock = lockstep ? s.pendingSeekClock : now;
        s.endReported = false;
        if (s.sink) s.sink->flush();
        if (auto e = end(); e && target >= *e) {
            s.endReported = true;
            report(VideoStatusEvent::playStopped);
        }
    }
    if (poll.picture) frame_ = std::move(poll.picture);
    if (s.sink) {
        for (const auto& chunk : poll.audio) s.sink->write(chunk.samples.data(), chunk.frames());
    }
    if (s.opened && !s.pendingSeek && !s.endReported) {
        if (auto e = end(); e && position(now) >= *e) {
            s.endReported = true;
            report(VideoStatusEvent::playStopped);
        }
    }
}

void FileVideoStream::endSession() {
    if (!session_) return;
    std::unique_ptr<Session> s = std::move(session_);
    s->ticker.cancel();
    if (s->unloadId) {
        if (auto d = s->domain.lock()) d->forget(s->unloadId);
    }
    if (s->sink) s->sink->flush();
    s->decoder.reset();  // joins the decoder thread
}

void FileVideoStream::postUpdate() {
    onLaterTurn([](FileVideoStream& me) { me.update(); });
}

void FileVideoStream::report(std::string code) {
    onLaterTurn([code = std::move(code)](FileVideoStream& me) {
        VideoStatusEvent e(code);
        me.dispatchEvent(e);
    });
}

void FileVideoStream::reportMetadata(std::optional<double> duration) {
    onLaterTurn([duration](FileVideoStream& me) {
        VideoMetaEvent e(duration);
        me.dispatchEvent(e);
    });
}

}  // namespace rt::detail
