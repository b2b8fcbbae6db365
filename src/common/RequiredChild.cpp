/*
 * Traces each missing child once per object, under its path from the page.
 */
#include "common/RequiredChild.h"

#include "rt/Trace.h"

namespace textbook {

RequiredChild::RequiredChild(const rt::DisplayObjectContainer& page, std::string kind)
    : page_(&page), kind_(std::move(kind)) {}

void RequiredChild::missing(const std::string& name) {
    // insert() reports false for a name already in the set.
    if (!traced_.insert(name).second) return;
    rt::trace(kind_ + ": the page has no " + name + "; what needs it is left out");
}

std::string RequiredChild::pathOf(const rt::DisplayObjectContainer& parent, const std::string& name) const {
    std::string path = name;
    // Climbs from the parent, putting each name in front, and stops at the page, or at the top
    // when the parent is not below it.
    for (const rt::DisplayObjectContainer* c = &parent; c && c != page_; c = c->parent())
        path = c->name() + "." + path;
    return path;
}

}  // namespace textbook
