/*
 * Recognises placed objects by name alone and collects those directly on a surface, without
 * looking inside them.
 */
#include "drawing/PlacedObject.h"

#include "common/ChildScan.h"
#include "rt/DisplayObjectContainer.h"

namespace textbook {

bool isPlacedObject(std::string_view name) {
    // The stroke name must match whole, the other only at its start: "immage17" passes, "dmc2" and
    // "1immage17" do not.
    return name == kStrokeName || hasPrefix(name, kPlacedPrefix);
}

std::vector<std::shared_ptr<rt::DisplayObject>> placedObjects(const rt::DisplayObjectContainer& surface) {
    std::vector<std::shared_ptr<rt::DisplayObject>> found;
    for (auto& child : childrenTopDown(surface))
        if (isPlacedObject(child->name())) found.push_back(std::move(child));
    return found;
}

}  // namespace textbook
