/*
 * Looks activity kinds up in one process-wide map, with `create` relying on `find` to screen out
 * kinds that cannot start.
 */
#include "shell/ComponentRegistry.h"

namespace textbook {

ComponentRegistry& ComponentRegistry::global() {
    static ComponentRegistry registry;
    return registry;
}

const ComponentRegistry::Kind* ComponentRegistry::find(const std::string& kind) const {
    auto it = kinds_.find(kind);
    // An entry with an empty factory counts as absent, because calling an empty `std::function`
    // throws.
    return it == kinds_.end() || !it->second.factory ? nullptr : &it->second;
}

std::unique_ptr<ActivityComponent> ComponentRegistry::create(const std::string& kind,
                                                             ContentPage& host) const {
    const Kind* k = find(kind);
    return k ? k->factory(host) : nullptr;
}

std::vector<std::string> ComponentRegistry::kinds() const {
    std::vector<std::string> out;
    for (const auto& [kind, entry] : kinds_)
        if (entry.factory) out.push_back(kind);
    return out;
}

}  // namespace textbook
