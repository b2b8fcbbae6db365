/*
 * Collects a container's direct children into new vectors by walking its child list backwards; the
 * clip scan filters the result of the prefix scan, so both share one order.
 */
#include "common/ChildScan.h"

#include "rt/DisplayObjectContainer.h"
#include "rt/MovieClip.h"

namespace textbook {

bool hasPrefix(std::string_view name, std::string_view prefix) {
    // substr stops at the end of a shorter name, so "ab" does not match the prefix "abc"; an empty
    // prefix matches every name.
    return name.substr(0, prefix.size()) == prefix;
}

std::vector<std::shared_ptr<rt::DisplayObject>> childrenTopDown(const rt::DisplayObjectContainer& parent) {
    const auto& children = parent.children();
    return {children.rbegin(), children.rend()};
}

std::vector<std::shared_ptr<rt::DisplayObject>> childrenWithPrefix(const rt::DisplayObjectContainer& parent,
                                                                   std::string_view prefix) {
    std::vector<std::shared_ptr<rt::DisplayObject>> found;
    const auto& children = parent.children();
    // Children a1, b, a2 with the prefix "a" give a2, a1; null entries are skipped.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (*it && hasPrefix((*it)->name(), prefix)) found.push_back(*it);
    return found;
}

std::vector<std::shared_ptr<rt::MovieClip>> clipsWithPrefix(const rt::DisplayObjectContainer& parent,
                                                            std::string_view prefix) {
    std::vector<std::shared_ptr<rt::MovieClip>> found;
    for (auto& child : childrenWithPrefix(parent, prefix))
        if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(child)) found.push_back(std::move(clip));
    return found;
}

}  // namespace textbook
