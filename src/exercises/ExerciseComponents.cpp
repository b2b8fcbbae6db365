#include "exercises/ExerciseComponents.h"

#include "exercises/Custom1.h"
#include "exercises/Custom5.h"
#include "exercises/Custom9.h"
#include "shell/ActivityComponent.h"

namespace textbook {

void registerExerciseComponents(ComponentRegistry& registry) {
    (void)registry;
    registry.add<Custom1>("custom1");
    registry.add<Custom5>("custom5");
    registry.add<Custom9>("custom9");
}

}  // namespace textbook
