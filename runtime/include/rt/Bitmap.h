#pragma once
// A display object that shows a BitmapData (shared with whoever else holds it); hit on its rectangle and
// never a pointer target itself.
#include <memory>

#include "rt/BitmapData.h"
#include "rt/DisplayObject.h"

namespace rt {

class Bitmap : public DisplayObject {
  public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false);

    const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
    void setBitmapData(std::shared_ptr<BitmapData> data);
    // Smoothing filters the picture when it is scaled or rotated; without it pixels stay sharp.
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool on);

    bool isInteractive() const override { return false; }
    bool contentBounds(Rect& out) const override;
    bool hitContent(Point p) const override;
    void drawContent(_cairo* cr) const override;

  private:
    // A smoothed picture shown well below its size is drawn from a copy scaled once to the size it shows
    // at, kept while the picture and that scale stay, rather than resampled from full size every frame.
    struct ScaledCopy {
        std::shared_ptr<_cairo_surface> surface;
        const BitmapData* data = nullptr;
        std::uint64_t version = 0;
        int width = 0, height = 0;
    };
    _cairo_surface* scaledCopy(double sx, double sy) const;

    std::shared_ptr<BitmapData> data_;
    bool smoothing_ = false;
    mutable ScaledCopy scaled_;
};

}  // namespace rt
