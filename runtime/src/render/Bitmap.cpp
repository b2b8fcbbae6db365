#include "rt/Bitmap.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace rt {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, bool smoothing) : smoothing_(smoothing) {
    show(std::move(data));
}

Bitmap::~Bitmap() {
    show(nullptr);
}

void Bitmap::show(std::shared_ptr<BitmapData> data) const {
    if (data_) {
        auto& by = data_->shownBy_;
        by.erase(std::remove(by.begin(), by.end(), this), by.end());
    }
    data_ = std::move(data);
    if (data_) data_->shownBy_.push_back(this);
}

Bitmap::Bitmap(Decode decode, int width, int height, bool smoothing)
    : decode_(std::move(decode)),
      pictureWidth_(std::max(0, width)),
      pictureHeight_(std::max(0, height)),
      deferred_(true),
      smoothing_(smoothing) {}

const std::shared_ptr<BitmapData>& Bitmap::bitmapData() const {
    if (decode_) {
        Decode decode = std::move(decode_);
        decode_ = nullptr;
        show(decode());
        // Drawn this once, looked at afresh the next time.
        const_cast<Bitmap*>(this)->markChanged();
    }
    return data_;
}

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> data) {
    decode_ = nullptr;
    deferred_ = false;
    show(std::move(data));
    scaled_ = ScaledCopy{};
    markChanged();
}

void Bitmap::setSmoothing(bool on) {
    smoothing_ = on;
    markChanged();
}

bool Bitmap::contentBounds(Rect& out) const {
    if (deferred_ && (!data_ || decode_)) {
        // Laid out at the picture's size whether or not it is decoded, or could be.
        out = {0, 0, double(pictureWidth_), double(pictureHeight_)};
        return pictureWidth_ > 0 && pictureHeight_ > 0;
    }
    if (!data_ || data_->disposed()) return false;
    out = data_->rect();
    return true;
}

bool Bitmap::hitContent(Point p) const {
    Rect r;
    // A picture that was left out (over the picture budget, or undecodable) is not drawn, so it takes no
    // presses either; it keeps its size for layout.
    if (deferred_ && !decode_ && !data_) return false;
    if (!contentBounds(r)) return false;
    return p.x >= 0 && p.y >= 0 && p.x < r.width && p.y < r.height;
}

namespace {
// Scales below this draw from a scaled copy; nearer 1 the full-size picture is cheap enough to resample.
constexpr double kCopyBelowScale = 0.75;
}  // namespace

_cairo_surface* Bitmap::scaledCopy(double sx, double sy) const {
    const int w = std::max(1, int(std::ceil(data_->width() * std::min(sx, 1.0))));
    const int h = std::max(1, int(std::ceil(data_->height() * std::min(sy, 1.0))));
    ScaledCopy& c = scaled_;
    if (c.surface && c.data == data_.get() && c.version == data_->version() && c.width == w && c.height == h)
        return c.surface.get();
    c = ScaledCopy{};
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, double(w) / data_->width(), double(h) / data_->height());
    cairo_pattern_t* p = cairo_pattern_create_for_surface(data_->surface());
    cairo_pattern_set_filter(p, CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, p);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    c.surface = std::shared_ptr<_cairo_surface>(s, cairo_surface_destroy);
    c.data = data_.get();
    c.version = data_->version();
    c.width = w;
    c.height = h;
    return s;
}

void Bitmap::drawContent(_cairo* cr) const {
    bitmapData();  // a movie's picture is decoded here, when it first shows
    if (!data_ || data_->disposed() || data_->width() <= 0 || data_->height() <= 0) return;
    cairo_surface_t* source = data_->surface();
    cairo_matrix_t toCopy;
    cairo_matrix_init_identity(&toCopy);
    if (smoothing_) {
        // How many device pixels one picture pixel covers, across and down.
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        const double sx = std::hypot(m.xx, m.yx), sy = std::hypot(m.xy, m.yy);
        if (std::isfinite(sx) && std::isfinite(sy) && sx > 0 && sy > 0 &&
            (sx < kCopyBelowScale || sy < kCopyBelowScale)) {
            if (cairo_surface_t* copy = scaledCopy(sx, sy)) {
                source = copy;
                cairo_matrix_init_scale(&toCopy, double(cairo_image_surface_get_width(copy)) / data_->width(),
                                        double(cairo_image_surface_get_height(copy)) / data_->height());
            }
        } else if (scaled_.surface) {
            scaled_ = ScaledCopy{};  // shown near full size again: the copy is let go
        }
    }
    cairo_pattern_t* p = cairo_pattern_create_for_surface(source);
    cairo_pattern_set_matrix(p, &toCopy);
    cairo_pattern_set_filter(p, smoothing_ ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    // Pad so a smoothed picture keeps hard edges instead of fading into its surroundings.
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 0, data_->width(), data_->height());
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

}  // namespace rt
