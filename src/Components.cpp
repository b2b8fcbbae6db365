/*
 * Registers the shell's classes, then passes the one global component registry to the media,
 * drawing and exercise registrations in turn.
 */
#include "Components.h"

#include "drawing/DrawingComponents.h"
#include "exercises/ExerciseComponents.h"
#include "media/MediaComponents.h"
#include "shell/Classes.h"
#include "shell/ComponentRegistry.h"

namespace textbook {

void registerSystem() {
    registerClasses();
    auto& components = ComponentRegistry::global();
    registerMediaComponents(components);
    registerDrawingComponents(components);
    registerExerciseComponents(components);
}

}  // namespace textbook
