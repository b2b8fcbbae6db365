#pragma once
// A video surface on the display list: shows the current picture of an attached stream scaled into its
// own rectangle (created 320 by 240 unless told otherwise). Never a pointer target itself.
#include <cstdint>
#include <memory>

#include "rt/DisplayObject.h"
#include "rt/VideoStream.h"

namespace rt {

class Video : public DisplayObject {
  public:
    explicit Video(double width = 320, double height = 240);
    ~Video() override;

    // Marks changed every video whose stream has shown a new picture since it was last looked at (its stream
    // tells nobody).
    static void noteNewPictures();

    // Shows this stream's pictures from now on (null: none).
    void attachStream(std::shared_ptr<VideoStream> stream);
    const std::shared_ptr<VideoStream>& stream() const { return stream_; }

    // Bilinear scaling when on, nearest pixel when off (the default).
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool on);

    // Size of the stream's picture in pixels; 0 before the first picture.
    int videoWidth() const;
    int videoHeight() const;

    // Empties the surface until the stream shows its next picture.
    void clear();

    // --- for renderers ----------------------------------------------------------------------------
    // The picture to draw into (0, 0, surfaceWidth, surfaceHeight) in local space; null draws nothing.
    std::shared_ptr<const VideoFrame> picture() const;
    // Changes whenever picture() would return another picture (0 while it returns null).
    std::uint64_t pictureVersion() const;
    double surfaceWidth() const { return width_; }
    double surfaceHeight() const { return height_; }

    bool isInteractive() const override { return false; }
    bool contentBounds(Rect& out) const override;
    bool hitContent(Point p) const override;
    // The picture stretched over the surface's rectangle.
    void drawContent(_cairo* cr) const override;

  private:
    double width_;
    double height_;
    bool smoothing_ = false;
    std::shared_ptr<VideoStream> stream_;
    std::uint64_t clearedSerial_ = 0;  // the picture clear() hid
    std::uint64_t notedVersion_ = 0;   // the picture version noteNewPictures last saw
};

}  // namespace rt
