#pragma once
// A display object that shows a BitmapData (shared with whoever else holds it); hit on its rectangle and
// never a pointer target itself. A movie's picture is decoded when it is first drawn or its data first asked
// for; where the player decodes pictures on workers, the window's first drawing only asks for it, and the
// picture shows once it is there. Until then, and for good when it cannot be decoded, the bitmap keeps the
// picture's size. A picture on its way takes presses on its rectangle, as it will once it shows (what a press
// does does not hang on how fast the machine decodes); a picture left out takes none.
#include <functional>
#include <memory>

#include "rt/BitmapData.h"
#include "rt/DisplayObject.h"

namespace rt {

class Bitmap : public DisplayObject {
  public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false);
    ~Bitmap() override;

    // A decoded picture, with a copy already scaled to the size it is to show at when one was asked for.
    struct Decoded {
        std::shared_ptr<BitmapData> data;  // null: the picture cannot be shown
        std::shared_ptr<_cairo_surface> copy;
    };
    // Where a picture not decoded yet comes from (its movie).
    class Source {
      public:
        virtual ~Source() = default;
        // The picture, decoded here, or finished here when it is being decoded elsewhere.
        virtual std::shared_ptr<BitmapData> decodeNow() = 0;
        // Asks for the picture without waiting, with a copy scaled to `copyWidth` x `copyHeight` when both
        // are above 0. `ready` runs on the event thread once the picture is there; it may run before this
        // returns (a picture decoded already, left out, or decoded here).
        virtual void decodeLater(int copyWidth, int copyHeight, std::function<void(Decoded)> ready) = 0;
    };
    // A picture of `width` x `height` that `source` gives when first needed.
    Bitmap(std::shared_ptr<Source> source, int width, int height, bool smoothing);

    // Decodes a picture not decoded yet (or waits for it).
    const std::shared_ptr<BitmapData>& bitmapData() const;
    // What shows now, without decoding anything.
    const std::shared_ptr<BitmapData>& decodedData() const { return data_; }
    // A picture still to come: not decoded yet, or being decoded.
    bool decodePending() const { return static_cast<bool>(source_); }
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
    _cairo_surface* scaledCopy(int width, int height) const;
    // Asks the source for the picture, for the window drawn through `cr`.
    void askForPicture(_cairo* cr) const;
    void pictureArrived(Decoded decoded);
    // Shows `data` from now on, and is marked changed whenever its pixels change.
    void show(std::shared_ptr<BitmapData> data) const;

    // The picture's data, and its size while it is to be decoded or when it could not be.
    mutable std::shared_ptr<BitmapData> data_;
    mutable std::shared_ptr<Source> source_;
    mutable bool asked_ = false;  // the source is decoding it for us
    int pictureWidth_ = 0, pictureHeight_ = 0;
    bool deferred_ = false;
    bool smoothing_ = false;
    mutable ScaledCopy scaled_;
};

}  // namespace rt
