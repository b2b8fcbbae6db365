#pragma once
// Children that a page author must place for an exercise to work. A page that lacks one gets a trace line
// naming it, and the exercise leaves out only what needs that child.
#include <memory>
#include <string>

#include "rt/DisplayObjectContainer.h"
#include "rt/MovieClip.h"

namespace textbook {

// "<kind>: the page has no <name>; what needs it is left out"
void traceMissingChild(const std::string& kind, const std::string& name);

// The child of that name, or null with the trace line.
std::shared_ptr<rt::DisplayObject> requiredChild(const rt::DisplayObjectContainer& page, const std::string& name,
                                                 const std::string& kind);
// The same for a child that must be a clip (a child of that name that is not one counts as missing).
std::shared_ptr<rt::MovieClip> requiredClip(const rt::DisplayObjectContainer& page, const std::string& name,
                                            const std::string& kind);

}  // namespace textbook
