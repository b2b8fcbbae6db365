/*
 * Keeps one process-wide map from a name to the factory that makes its movie clip; adding a name
 * again replaces its factory.
 */
#include "rt/ClassRegistry.h"

#include "rt/MovieClip.h"

namespace rt {

ClassRegistry& ClassRegistry::global() {
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::add(const std::string& name, Factory factory) {
    factories_[name] = std::move(factory);
}

std::shared_ptr<MovieClip> ClassRegistry::create(const std::string& name) const {
    auto it = factories_.find(name);
    // An empty factory counts as an unknown name.
    if (it == factories_.end() || !it->second) return nullptr;
    return it->second();
}

}  // namespace rt
