#include "drawing/DrawingComponents.h"

#include "drawing/AnsNDraw.h"
#include "shell/ActivityComponent.h"

namespace textbook {

void registerDrawingComponents(ComponentRegistry& registry) {
    registry.add<AnsNDraw>("AnsNDraw");
}

}  // namespace textbook
