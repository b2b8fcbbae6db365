#pragma once
// Children found by name as page authors lay them out: scanned from the topmost (last) child down to the
// first. Every scan returns a snapshot, so the caller may add, remove or reorder children while it walks.
#include <memory>
#include <string_view>
#include <vector>

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
class MovieClip;
}  // namespace rt

namespace textbook {

bool hasPrefix(std::string_view name, std::string_view prefix);

// Every direct child, topmost first.
std::vector<std::shared_ptr<rt::DisplayObject>> childrenTopDown(const rt::DisplayObjectContainer& parent);
// The direct children whose names begin with `prefix`, topmost first.
std::vector<std::shared_ptr<rt::DisplayObject>> childrenWithPrefix(const rt::DisplayObjectContainer& parent,
                                                                   std::string_view prefix);
// The same, keeping only movie clips (other display objects of that name are passed over).
std::vector<std::shared_ptr<rt::MovieClip>> clipsWithPrefix(const rt::DisplayObjectContainer& parent,
                                                            std::string_view prefix);

}  // namespace textbook
