#include "drawing/DrawingComponents.h"

#include "drawing/DrawMain.h"
#include "shell/ActivityComponent.h"

namespace textbook {

void registerDrawingComponents(ComponentRegistry& registry) {
    registry.add<DrawMain>("DrawWithPhoto");
}

}  // namespace textbook
