#pragma once
// Placed objects: what the drawing boards make at run time and find again by name to clear, erase, tint
// and print them. Pen strokes are named "dmc"; stickers and shapes "immage" and the time in milliseconds
// (names need not be unique). The eraser rectangle of two boards is named "1immage" and the time, so
// their scans never take it for a placed object.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace rt

namespace textbook {

inline constexpr const char* kStrokeName = "dmc";
inline constexpr const char* kPlacedPrefix = "immage";

bool isPlacedObject(std::string_view name);
// The placed objects among `surface`'s children, topmost first.
std::vector<std::shared_ptr<rt::DisplayObject>> placedObjects(const rt::DisplayObjectContainer& surface);

}  // namespace textbook
