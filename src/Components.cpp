#include "Components.h"

#include "drawing/DrawingComponents.h"
#include "exercises/ExerciseComponents.h"
#include "media/MediaComponents.h"
#include "shell/ActivityComponent.h"
#include "shell/Classes.h"

namespace textbook {

void registerSystem() {
    registerClasses();
    auto& components = ComponentRegistry::global();
    registerMediaComponents(components);
    registerDrawingComponents(components);
    registerExerciseComponents(components);
}

}  // namespace textbook
