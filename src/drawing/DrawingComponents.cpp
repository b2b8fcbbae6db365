#include "drawing/DrawingComponents.h"

#include "drawing/DrawBoard.h"
#include "shell/ActivityComponent.h"

namespace textbook {

void registerDrawingComponents(ComponentRegistry& registry) {
    registry.add<DrawBoard>("DrawBoard");
}

}  // namespace textbook
