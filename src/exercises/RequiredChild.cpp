/*
 * Looks up page children by name and traces each one not found; the null still goes back to the
 * caller, which must test it.
 */
#include "exercises/RequiredChild.h"

#include "rt/Trace.h"

namespace textbook {

void traceMissingChild(const std::string& kind, const std::string& name) {
    rt::trace(kind + ": the page has no " + name + "; what needs it is left out");
}

std::shared_ptr<rt::DisplayObject> requiredChild(const rt::DisplayObjectContainer& page, const std::string& name,
                                                 const std::string& kind) {
    auto child = page.getChildByName(name);
    if (!child) traceMissingChild(kind, name);
    return child;
}

std::shared_ptr<rt::MovieClip> requiredClip(const rt::DisplayObjectContainer& page, const std::string& name,
                                            const std::string& kind) {
    auto clip = page.childAs<rt::MovieClip>(name);
    // The trace reads the same whether the name is absent or belongs to something other than a
    // clip.
    if (!clip) traceMissingChild(kind, name);
    return clip;
}

}  // namespace textbook
