#include "drawing/DrawingComponents.h"

#include "drawing/AnsNDraw.h"
#include "drawing/DrawBoard.h"
#include "drawing/DrawMain.h"
#include "shell/ActivityComponent.h"

namespace textbook {

void registerDrawingComponents(ComponentRegistry& registry) {
    registry.add<AnsNDraw>("AnsNDraw");
    registry.add<DrawBoard>("DrawBoard");
    registry.add<DrawMain>("DrawWithPhoto");
}

}  // namespace textbook
