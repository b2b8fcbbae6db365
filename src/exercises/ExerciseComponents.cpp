#include "exercises/ExerciseComponents.h"

#include "shell/ActivityComponent.h"

namespace textbook {

void registerExerciseComponents(ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace textbook
