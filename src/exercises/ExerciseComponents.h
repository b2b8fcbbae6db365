#pragma once
// The exercises' and games' kinds, registered with the content page's component registry.
namespace textbook {
class ComponentRegistry;
void registerExerciseComponents(ComponentRegistry& registry);
}  // namespace textbook
