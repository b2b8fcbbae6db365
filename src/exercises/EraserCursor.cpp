/*
 * Keeps a page's clip on the pointer while the mode is on. attach must come first, as it stores
 * the clip and the settings that turnOn, turnOff and park read. The clip is held weakly, so each
 * of these looks it up again and leaves it alone once it has gone.
 */
#include "exercises/EraserCursor.h"

#include "exercises/ReturnHomeDrag.h"
#include "rt/DisplayObjectContainer.h"
#include "rt/MovieClip.h"
#include "rt/Player.h"
#include "rt/Stage.h"

namespace textbook {

namespace {
rt::Player* playerOf(const rt::DisplayObject& obj) {
    // A clip that is off the stage has no player of its own to ask, so the current one serves.
    return obj.stage() ? &obj.stage()->player() : rt::Player::current();
}
}  // namespace

bool EraserCursor::attach(rt::DisplayObjectContainer& host, const std::string& name, Settings settings) {
    settings_ = settings;
    on_ = false;
    auto clip = host.childAs<rt::MovieClip>(name);
    clip_ = clip;
    return clip != nullptr;
}

void EraserCursor::turnOn(rt::Point stageAt) {
    auto cursor = clip();
    if (!cursor) return;
    on_ = true;
    if (settings_.showOnTurnOn) cursor->setVisible(true);
    if (auto* parent = cursor->parent()) {
        if (settings_.raiseOnTurnOn) raise();
        // x and y count in the parent's coordinates, so the stage point is converted first; under
        // a parent moved or scaled, the raw point would put the cursor elsewhere.
        const rt::Point local = parent->globalToLocal(stageAt);
        cursor->setX(local.x);
        cursor->setY(local.y);
    }
    cursor->startDrag(true);
    if (rt::Player* p = playerOf(*cursor); p && settings_.pointer == Pointer::Hide) p->hidePointer();
}

void EraserCursor::turnOff() {
    // Cleared before the lookup, so the mode ends even when the clip no longer exists.
    on_ = false;
    auto cursor = clip();
    if (!cursor) return;
    // The drag ends before parking, since a cursor still following the pointer would leave its
    // parked place at the next move.
    endDrag();
    park();
    if (rt::Player* p = playerOf(*cursor); p && settings_.pointer == Pointer::Hide) p->showPointer();
}

void EraserCursor::park() {
    auto cursor = clip();
    if (!cursor) return;
    switch (settings_.park) {
        case Park::HiddenAtOrigin:
            cursor->setVisible(false);
            cursor->setX(0);
            cursor->setY(0);
            break;
        case Park::HiddenAtLeftEdge:
            cursor->setVisible(false);
            cursor->setX(0);
            break;
        case Park::OffLeft:
            cursor->setX(-1000);
            break;
    }
}

void EraserCursor::endDrag() {
    if (auto cursor = clip()) stopDragOf(*cursor);
}

void EraserCursor::raise() {
    auto cursor = clip();
    // The last index is the top: among 5 children the cursor goes to index 4.
    if (auto* parent = cursor ? cursor->parent() : nullptr)
        parent->setChildIndex(cursor.get(), parent->numChildren() - 1);
}

}  // namespace textbook
