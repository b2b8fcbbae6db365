#include "rt/Video.h"

#include <cairo.h>

#include <algorithm>
#include <vector>

namespace rt {

namespace {
double nonNegative(double v) {
    return v > 0 ? v : 0;
}

std::vector<Video*>& allVideos() {
    static std::vector<Video*> all;
    return all;
}

// A stream tells nobody of its next picture: the renderers look before each pass.
[[maybe_unused]] const bool registered = DisplayObject::registerUnannouncedChanges(&Video::noteNewPictures);
}  // namespace

Video::Video(double width, double height) : width_(nonNegative(width)), height_(nonNegative(height)) {
    allVideos().push_back(this);
}

Video::~Video() {
    auto& all = allVideos();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Video::noteNewPictures() {
    for (Video* v : allVideos()) {
        const std::uint64_t now = v->pictureVersion();
        if (now == v->notedVersion_) continue;
        v->notedVersion_ = now;
        v->markChanged();
    }
}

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

void Video::drawContent(_cairo* cr) const {
    auto f = picture();
    if (!f || f->width <= 0 || f->height <= 0 || width_ <= 0 || height_ <= 0) return;
    if (f->pixels.size() < static_cast<std::size_t>(f->width) * f->height) return;
    // The frame is immutable and outlives this call; cairo only reads it here.
    auto* data = const_cast<unsigned char*>(f->data());
    cairo_surface_t* s =
        cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, f->width, f->height, f->stride());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return;
    }
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, width_, height_);
    cairo_clip(cr);
    cairo_scale(cr, width_ / f->width, height_ / f->height);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), smoothing_ ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

}  // namespace rt
