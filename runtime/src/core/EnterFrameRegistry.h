#pragma once
// Objects with enter-frame listeners: the frame loop broadcasts to them, on the display list or not.
#include <memory>
#include <vector>

namespace rt {
class DisplayObject;
namespace detail {
void registerEnterFrame(std::weak_ptr<DisplayObject> obj);
// Live objects that still listen, in registration order (dead ones are dropped).
std::vector<std::shared_ptr<DisplayObject>> enterFrameListeners();
}  // namespace detail
}  // namespace rt
