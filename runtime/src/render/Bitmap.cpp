#include "rt/Bitmap.h"

#include <cairo.h>

namespace rt {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, bool smoothing)
    : data_(std::move(data)), smoothing_(smoothing) {}

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> data) {
    data_ = std::move(data);
    markChanged();
}

void Bitmap::setSmoothing(bool on) {
    smoothing_ = on;
    markChanged();
}

bool Bitmap::contentBounds(Rect& out) const {
    if (!data_ || data_->disposed()) return false;
    out = data_->rect();
    return true;
}

bool Bitmap::hitContent(Point p) const {
    if (!data_ || data_->disposed()) return false;
    return p.x >= 0 && p.y >= 0 && p.x < data_->width() && p.y < data_->height();
}

void Bitmap::drawContent(_cairo* cr) const {
    if (!data_ || data_->disposed()) return;
    cairo_pattern_t* p = cairo_pattern_create_for_surface(data_->surface());
    cairo_pattern_set_filter(p, smoothing_ ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    // Pad so a smoothed picture keeps hard edges instead of fading into its surroundings.
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 0, data_->width(), data_->height());
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

}  // namespace rt
