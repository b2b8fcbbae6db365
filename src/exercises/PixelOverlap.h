#pragma once
// Whether two objects on the stage share a drawn pixel, not merely their bounding boxes: the pixel-accurate
// overlap test that the three-target drop exercise judges by. Every pixel an object draws counts, however
// faint; its own opacity does not matter. The pixels looked at are the overlap of the two stage bounding
// boxes at one per stage unit, its width and height cut to whole pixels.
namespace rt {
class DisplayObject;
}

namespace textbook {

bool pixelsOverlap(const rt::DisplayObject& a, const rt::DisplayObject& b);

}  // namespace textbook
