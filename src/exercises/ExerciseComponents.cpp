#include "exercises/ExerciseComponents.h"

#include "exercises/CircleGame.h"
#include "exercises/Custom16.h"
#include "exercises/WaterGame.h"
#include "exercises/WordCard.h"
#include "shell/ActivityComponent.h"

namespace textbook {

void registerExerciseComponents(ComponentRegistry& registry) {
    registry.add<WordCard>("wordTime");
    registry.add<Custom16>("custom16");
    registry.add<CircleGame>("CircleGame");
    registry.add<WaterGame>("WaterGame");
}

}  // namespace textbook
