#pragma once
// The children that a page author must place for an activity to work. A page that lacks one gets a trace
// line naming it, and the activity leaves out only what needs that child. One lookup serves one start of
// one page: a name is traced the first time it is missed, however often the activity looks for it again
// (at every press, at every frame of a clip that shows it).
#include <memory>
#include <set>
#include <string>

#include "rt/DisplayObjectContainer.h"
#include "rt/MovieClip.h"

namespace textbook {

class RequiredChild {
  public:
    // `kind` is the activity kind that leads the trace lines; names of children further down than the
    // page are traced with the names on the way from it ("bigMc.closeBtn").
    RequiredChild(const rt::DisplayObjectContainer& page, std::string kind);

    // The child of that name in `parent` (the page or a clip on it) when it is a T; otherwise null, with the
    // trace line for that name the first time.
    template <class T>
    std::shared_ptr<T> childAs(const rt::DisplayObjectContainer& parent, const std::string& name) {
        auto found = std::dynamic_pointer_cast<T>(parent.getChildByName(name));
        if (!found) missing(pathOf(parent, name));
        return found;
    }
    std::shared_ptr<rt::DisplayObject> child(const rt::DisplayObjectContainer& parent,
                                             const std::string& name) {
        return childAs<rt::DisplayObject>(parent, name);
    }
    std::shared_ptr<rt::MovieClip> clip(const rt::DisplayObjectContainer& parent, const std::string& name) {
        return childAs<rt::MovieClip>(parent, name);
    }
    // The same among the page's own children.
    std::shared_ptr<rt::DisplayObject> child(const std::string& name) { return child(*page_, name); }
    std::shared_ptr<rt::MovieClip> clip(const std::string& name) { return clip(*page_, name); }

    // "<kind>: the page has no <name>; what needs it is left out", unless that name was traced already.
    void missing(const std::string& name);

  private:
    std::string pathOf(const rt::DisplayObjectContainer& parent, const std::string& name) const;

    const rt::DisplayObjectContainer* page_;
    std::string kind_;
    std::set<std::string> traced_;
};

}  // namespace textbook
