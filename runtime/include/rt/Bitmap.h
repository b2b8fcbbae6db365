#pragma once
// A display object that shows a BitmapData (shared with whoever else holds it); hit on its rectangle and
// never a pointer target itself. A movie's picture is decoded when it is first drawn or its data first asked
// for: until then, and for good when it cannot be decoded, the bitmap keeps the picture's size; a picture
// left out takes no presses.
#include <functional>
#include <memory>

#include "rt/BitmapData.h"
#include "rt/DisplayObject.h"

namespace rt {

class Bitmap : public DisplayObject {
  public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false);
    ~Bitmap() override;
    // A picture of `width` x `height` that `decode` gives when first needed (null: it shows nothing). It is
    // called once at most.
    using Decode = std::function<std::shared_ptr<BitmapData>()>;
    Bitmap(Decode decode, int width, int height, bool smoothing);

    // Decodes a picture not decoded yet.
    const std::shared_ptr<BitmapData>& bitmapData() const;
    // What shows now, without decoding anything.
    const std::shared_ptr<BitmapData>& decodedData() const { return data_; }
    bool decodePending() const { return static_cast<bool>(decode_); }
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
    // Shows `data` from now on, and is marked changed whenever its pixels change.
    void show(std::shared_ptr<BitmapData> data) const;

    // The picture's data, and its size while it is to be decoded or when it could not be.
    mutable std::shared_ptr<BitmapData> data_;
    mutable Decode decode_;
    int pictureWidth_ = 0, pictureHeight_ = 0;
    bool deferred_ = false;
    bool smoothing_ = false;
    mutable ScaledCopy scaled_;
};

}  // namespace rt
