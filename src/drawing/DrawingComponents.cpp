#include "drawing/DrawingComponents.h"

#include "drawing/AnsNDraw.h"
#include "drawing/DrawBoard.h"
#include "drawing/DrawMain.h"
#include "shell/ComponentRegistry.h"

namespace textbook {

void registerDrawingComponents(ComponentRegistry& registry) {
    // "AnsNDraw": a question answered on the page with the pen, the eraser and stickers, with its answer.
    registry.add<AnsNDraw>("AnsNDraw");
    // "DrawBoard": the drawing board: pen, eraser, bucket, shapes, stickers, brush size, magnifier, print.
    registry.add<DrawBoard>("DrawBoard");
    // "DrawWithPhoto": drawing over a photo, with a sticker strip, clock hands and print.
    registry.add<DrawMain>("DrawWithPhoto");
}

}  // namespace textbook
