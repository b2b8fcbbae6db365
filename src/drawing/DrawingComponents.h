#pragma once
// The drawing activities' kinds, registered with the content page's component registry.
namespace textbook {
class ComponentRegistry;
void registerDrawingComponents(ComponentRegistry& registry);
}  // namespace textbook
