#include "exercises/ExerciseComponents.h"

#include "exercises/Custom11.h"
#include "exercises/Custom14.h"
#include "exercises/Custom3.h"
#include "exercises/Custom6.h"
#include "exercises/Custom7.h"
#include "shell/ActivityComponent.h"

namespace textbook {

void registerExerciseComponents(ComponentRegistry& registry) {
    registry.add<Custom3>("custom3");
    registry.add<Custom6>("custom6");
    registry.add<Custom7>("custom7");
    registry.add<Custom11>("custom11");
    registry.add<Custom14>("custom14");
}

}  // namespace textbook
