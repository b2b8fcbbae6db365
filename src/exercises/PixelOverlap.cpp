/*
 * Rejects pairs cheaply by stage and bounding box first, then draws both objects into masks of one
 * shared window and looks for a pixel covered in both.
 */
#include "exercises/PixelOverlap.h"

#include <algorithm>

#include "rt/CoverageMask.h"
#include "rt/DisplayObject.h"
#include "rt/Stage.h"

namespace textbook {

bool pixelsOverlap(const rt::DisplayObject& a, const rt::DisplayObject& b) {
    rt::Stage* stage = a.stage();
    if (!stage || b.stage() != stage || !a.hitTestObject(b)) return false;
    const rt::Rect ra = a.getBounds(stage), rb = b.getBounds(stage);
    const double x = std::max(ra.x, rb.x), y = std::max(ra.y, rb.y);
    const int w = static_cast<int>(std::min(ra.right(), rb.right()) - x);
    const int h = static_cast<int>(std::min(ra.bottom(), rb.bottom()) - y);
    if (w < 1 || h < 1) return false;
    // Moves the window's corner to the mask's origin: with x = 120 and y = 80, stage point (125,
    // 83) lands on mask pixel (5, 3).
    const rt::Matrix toBox = rt::Matrix::translation(-x, -y);
    const rt::CoverageMask ma = rt::renderCoverage(a, toBox * a.concatenatedMatrix(), w, h);
    const rt::CoverageMask mb = rt::renderCoverage(b, toBox * b.concatenatedMatrix(), w, h);
    return rt::overlapCount(ma, mb) > 0;
}

}  // namespace textbook
