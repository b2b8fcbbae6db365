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
    std::shared_ptr<BitmapData> data_;
    bool smoothing_ = false;
};

}  // namespace rt
