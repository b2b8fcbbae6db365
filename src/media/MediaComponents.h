#pragma once
// The media activities' kinds, registered with the content page's component registry.
namespace textbook {
class ComponentRegistry;
void registerMediaComponents(ComponentRegistry& registry);
}  // namespace textbook
