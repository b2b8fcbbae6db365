/*
 * Shapes and sprites both report their drawing's own bounds, leaving `out` untouched when there
 * are none.
 */
#include "rt/Shape.h"
#include "rt/Sprite.h"

namespace rt {

bool Shape::contentBounds(Rect& out) const {
    if (!graphics_.hasBounds()) return false;
    out = graphics_.bounds();
    return true;
}

bool Sprite::contentBounds(Rect& out) const {
    if (!graphics_.hasBounds()) return false;
    out = graphics_.bounds();
    return true;
}

}  // namespace rt
