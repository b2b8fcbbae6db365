#include "drawing/DrawingComponents.h"

#include "shell/ActivityComponent.h"

namespace textbook {

void registerDrawingComponents(ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace textbook
