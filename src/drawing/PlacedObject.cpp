#include "drawing/PlacedObject.h"

#include <cmath>

#include "common/ChildScan.h"
#include "rt/DisplayObjectContainer.h"

namespace textbook {

bool isPlacedObject(std::string_view name) {
    return name == kStrokeName || hasPrefix(name, kPlacedPrefix);
}

std::string timedName(const std::string& prefix, double epochMs) {
    const double ms = std::isfinite(epochMs) ? std::floor(epochMs) : 0;
    return prefix + std::to_string(static_cast<long long>(ms));
}

std::vector<std::shared_ptr<rt::DisplayObject>> placedObjects(const rt::DisplayObjectContainer& surface) {
    std::vector<std::shared_ptr<rt::DisplayObject>> found;
    for (auto& child : childrenTopDown(surface))
        if (isPlacedObject(child->name())) found.push_back(std::move(child));
    return found;
}

}  // namespace textbook
