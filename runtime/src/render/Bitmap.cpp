#include "rt/Bitmap.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "render/PictureDecoder.h"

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

Bitmap::Bitmap(std::shared_ptr<Source> source, int width, int height, bool smoothing)
    : source_(std::move(source)),
      pictureWidth_(std::max(0, width)),
      pictureHeight_(std::max(0, height)),
      deferred_(true),
      smoothing_(smoothing) {}

namespace {
// Scales below this draw from a scaled copy; nearer 1 the full-size picture is cheap enough to resample.
constexpr double kCopyBelowScale = 0.75;

// The size of the copy that a picture of `width` x `height` shown at `sx` x `sy` device pixels a pixel is
// drawn from; false when it is drawn from full size.
bool copySize(double sx, double sy, int width, int height, int& copyWidth, int& copyHeight) {
    if (!std::isfinite(sx) || !std::isfinite(sy) || sx <= 0 || sy <= 0 ||
        (sx >= kCopyBelowScale && sy >= kCopyBelowScale) || width <= 0 || height <= 0)
        return false;
    copyWidth = std::max(1, int(std::ceil(width * std::min(sx, 1.0))));
    copyHeight = std::max(1, int(std::ceil(height * std::min(sy, 1.0))));
    return true;
}

// How many device pixels one pixel of what `cr` draws covers, across and down.
void deviceScale(_cairo* cr, double& sx, double& sy) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    sx = std::hypot(m.xx, m.yx);
    sy = std::hypot(m.xy, m.yy);
}
}  // namespace

const std::shared_ptr<BitmapData>& Bitmap::bitmapData() const {
    if (source_) {
        std::shared_ptr<Source> source = source_;
        auto data = source->decodeNow();  // a picture being decoded for this bitmap arrives meanwhile
        if (source_ == source) {
            source_ = nullptr;
            asked_ = false;
            show(std::move(data));
            // Looked at afresh by whatever keeps pictures of it.
            const_cast<Bitmap*>(this)->markChanged();
        }
    }
    return data_;
}

void Bitmap::askForPicture(_cairo* cr) const {
    int copyWidth = 0, copyHeight = 0;
    if (smoothing_) {
        double sx = 0, sy = 0;
        deviceScale(cr, sx, sy);
        copySize(sx, sy, pictureWidth_, pictureHeight_, copyWidth, copyHeight);
    }
    asked_ = true;
    // Drawing leaves the bitmap as it is; what arrives changes it, as setBitmapData would.
    std::weak_ptr<DisplayObject> weak = const_cast<Bitmap*>(this)->weak_from_this();
    std::shared_ptr<Source> source = source_;  // kept while it may answer at once
    source->decodeLater(copyWidth, copyHeight, [weak, source](Decoded decoded) {
        auto self = std::static_pointer_cast<Bitmap>(weak.lock());
        if (self && self->source_ == source) self->pictureArrived(std::move(decoded));
    });
}

void Bitmap::pictureArrived(Decoded decoded) {
    source_ = nullptr;
    asked_ = false;
    show(std::move(decoded.data));
    scaled_ = ScaledCopy{};
    if (data_ && decoded.copy) {
        scaled_.surface = std::move(decoded.copy);
        scaled_.data = data_.get();
        scaled_.version = data_->version();
        scaled_.width = cairo_image_surface_get_width(scaled_.surface.get());
        scaled_.height = cairo_image_surface_get_height(scaled_.surface.get());
    }
    markChanged();
}

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> data) {
    source_ = nullptr;
    asked_ = false;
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
    if (deferred_ && (!data_ || source_)) {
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
    if (deferred_ && !source_ && !data_) return false;
    if (!contentBounds(r)) return false;
    return p.x >= 0 && p.y >= 0 && p.x < r.width && p.y < r.height;
}

_cairo_surface* Bitmap::scaledCopy(int w, int h) const {
    ScaledCopy& c = scaled_;
    if (c.surface && c.data == data_.get() && c.version == data_->version() && c.width == w && c.height == h)
        return c.surface.get();
    c = ScaledCopy{};
    c.surface = detail::scaledPicture(data_->surface(), w, h);
    if (!c.surface) return nullptr;
    c.data = data_.get();
    c.version = data_->version();
    c.width = w;
    c.height = h;
    return c.surface.get();
}

void Bitmap::drawContent(_cairo* cr) const {
    // A movie's picture is decoded when it first shows: in the window, where the player has workers for it,
    // it is asked for here and shows once it is there.
    if (source_) {
        if (!detail::WindowDrawing::active())
            bitmapData();
        else if (!asked_)
            askForPicture(cr);
    }
    if (!data_ || data_->disposed() || data_->width() <= 0 || data_->height() <= 0) return;
    cairo_surface_t* source = data_->surface();
    cairo_matrix_t toCopy;
    cairo_matrix_init_identity(&toCopy);
    if (smoothing_) {
        double sx = 0, sy = 0;
        deviceScale(cr, sx, sy);
        int w = 0, h = 0;
        if (copySize(sx, sy, data_->width(), data_->height(), w, h)) {
            if (cairo_surface_t* copy = scaledCopy(w, h)) {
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
