#include "shell/ActivityComponent.h"

namespace textbook {

ComponentRegistry& ComponentRegistry::global() {
    static ComponentRegistry registry;
    return registry;
}

std::unique_ptr<ActivityComponent> ComponentRegistry::create(const std::string& kind,
                                                             ContentPage& host) const {
    auto it = factories_.find(kind);
    return it == factories_.end() || !it->second ? nullptr : it->second(host);
}

}  // namespace textbook
