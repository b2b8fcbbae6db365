/*
 * Plays no media: it works out its time from the player's clock and queues scripted status and
 * metadata events. play() and close() bump a generation number that later() checks before it runs
 * a queued task, so leftovers of an earlier play are dropped. FakeVideoStreams installs a factory
 * that makes these fakes and keeps them for the test.
 */
#include "support/FakeVideoStream.h"

#include <algorithm>

namespace testsupport {

// The stream must be held by a shared_ptr, or the weak pointer is empty and the task does nothing.
// Without a current player the task is dropped at once.
template <class Fn>
void FakeVideoStream::later(Fn fn, double delayMs) {
    rt::Player* player = rt::Player::current();
    if (!player) return;
    std::weak_ptr<rt::VideoStream> weak = weak_from_this();
    auto task = [weak, gen = generation_, fn = std::move(fn)] {
        auto self = std::static_pointer_cast<FakeVideoStream>(weak.lock());
        if (self && self->generation_ == gen && self->open_) fn(*self);
    };
    if (delayMs > 0)
        player->setTimeout(delayMs, std::move(task));
    else
        player->post(std::move(task));
}

double FakeVideoStream::now() const {
    rt::Player* player = rt::Player::current();
    return player ? player->clock().now() : 0;
}

void FakeVideoStream::moveTo(double seconds) {
    ended_ = false;
    anchorTime_ = seconds;
    anchorClock_ = now();
}

double FakeVideoStream::time() const {
    if (!open_) return 0;
    // Anchored at 1.5 s, 400 ms of clock gives 1.9 s; with a duration of 2.0 s, 800 ms gives 2.0,
    // not 2.3.
    double t = anchorTime_ + (paused_ || ended_ ? 0 : (now() - anchorClock_) / 1000.0);
    if (duration) t = std::min(t, *duration);
    return std::max(t, 0.0);
}

void FakeVideoStream::play(const std::string& location) {
    plays.push_back(location);
    ++generation_;
    open_ = true;
    paused_ = false;
    moveTo(0);
    if (!failure.empty()) {
        frame_.reset();
        sendStatus(failure);
        return;
    }
    sendStatus(rt::VideoStatusEvent::playStarted);
    if (sendsMetadata) sendMetadata(duration);
}

void FakeVideoStream::pause() {
    ++pauses;
    if (!open_ || paused_) return;
    // Must run before paused_ is set: time() ignores the elapsed clock while paused, so the
    // position would fall back to the last anchor.
    moveTo(time());
    paused_ = true;
}

void FakeVideoStream::resume() {
    ++resumes;
    if (!open_ || !paused_) return;
    // Without a fresh clock anchor, the time spent paused would count as played.
    anchorClock_ = now();
    paused_ = false;
}

void FakeVideoStream::seek(double seconds) {
    seeks.push_back(seconds);
    double target = seconds > 0 ? seconds : 0;
    later(
        [target](FakeVideoStream& s) {
            // Checked when the seek lands, so a duration changed meanwhile counts. With 2.0 s,
            // seeking to 2 or 5 lands on 2.0 and queues play-stopped.
            bool pastEnd = s.duration && target >= *s.duration;
            s.moveTo(pastEnd ? *s.duration : target);
            if (pastEnd) s.sendStatus(rt::VideoStatusEvent::playStopped);
        },
        seekDelayMs);
}

void FakeVideoStream::close() {
    ++closes;
    ++generation_;
    open_ = false;
}

void FakeVideoStream::sendStatus(std::string code) {
    later([code = std::move(code)](FakeVideoStream& s) {
        rt::VideoStatusEvent e(code);
        s.dispatchEvent(e);
    });
}

void FakeVideoStream::sendMetadata(std::optional<double> d) {
    later([d](FakeVideoStream& s) {
        rt::VideoMetaEvent e(d);
        s.dispatchEvent(e);
    });
}

void FakeVideoStream::finish() {
    later([](FakeVideoStream& s) {
        s.moveTo(s.duration.value_or(s.time()));
        // Set after moveTo, which clears it.
        s.ended_ = true;
        rt::VideoStatusEvent e(rt::VideoStatusEvent::playStopped);
        s.dispatchEvent(e);
    });
}

void FakeVideoStream::setPicture(int width, int height, std::uint32_t argb) {
    auto f = std::make_shared<rt::VideoFrame>();
    f->width = width;
    f->height = height;
    f->pixels.assign(static_cast<std::size_t>(width) * height, argb);
    f->serial = rt::VideoFrame::nextSerial();
    frame_ = std::move(f);
}

FakeVideoStreams::FakeVideoStreams() {
    // The lambda holds this, so the destructor has to put the previous factory back.
    previous_ = rt::VideoStream::setFactory([this] {
        made.push_back(std::make_shared<FakeVideoStream>());
        return made.back();
    });
}

FakeVideoStreams::~FakeVideoStreams() {
    rt::VideoStream::setFactory(std::move(previous_));
}

}  // namespace testsupport
