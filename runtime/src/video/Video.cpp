#include "rt/Video.h"

namespace rt {

namespace {
double nonNegative(double v) {
    return v > 0 ? v : 0;
}
}  // namespace

Video::Video(double width, double height) : width_(nonNegative(width)), height_(nonNegative(height)) {}

void Video::attachStream(std::shared_ptr<VideoStream> stream) {
    stream_ = std::move(stream);
    clearedSerial_ = 0;
    markChanged();
}

void Video::setSmoothing(bool on) {
    if (smoothing_ == on) return;
    smoothing_ = on;
    markChanged();
}

int Video::videoWidth() const {
    auto f = stream_ ? stream_->currentFrame() : nullptr;
    return f ? f->width : 0;
}

int Video::videoHeight() const {
    auto f = stream_ ? stream_->currentFrame() : nullptr;
    return f ? f->height : 0;
}

void Video::clear() {
    if (auto f = stream_ ? stream_->currentFrame() : nullptr) clearedSerial_ = f->serial;
    markChanged();
}

std::shared_ptr<const VideoFrame> Video::picture() const {
    auto f = stream_ ? stream_->currentFrame() : nullptr;
    if (!f || f->serial == clearedSerial_) return nullptr;
    return f;
}

std::uint64_t Video::pictureVersion() const {
    auto f = picture();
    return f ? f->serial : 0;
}

bool Video::contentBounds(Rect& out) const {
    out = Rect{0, 0, width_, height_};
    return width_ > 0 && height_ > 0;
}

bool Video::hitContent(Point p) const {
    return p.x >= 0 && p.y >= 0 && p.x <= width_ && p.y <= height_;
}

}  // namespace rt
