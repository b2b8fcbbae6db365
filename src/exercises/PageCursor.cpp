#include "exercises/PageCursor.h"

#include "rt/DisplayObjectContainer.h"
#include "rt/Domain.h"
#include "rt/Player.h"

namespace textbook {

PageCursor::PageCursor(const std::shared_ptr<rt::DisplayObject>& clip, SystemPointer pointer, Park park)
    : clip_(clip), pointer_(pointer), park_(park) {}

void PageCursor::on(rt::Point stagePos) {
    auto c = clip_.lock();
    if (!c) return;
    on_ = true;
    // The drag belongs to the page the clip belongs to, so it ends with that page.
    rt::DomainScope scope(c->domain());
    rt::DisplayObjectContainer* parent = c->parent();
    const rt::Point p = parent ? parent->globalToLocal(stagePos) : stagePos;
    c->setX(p.x);
    c->setY(p.y);
    c->setVisible(true);
    c->startDrag(true);
    if (pointer_ == SystemPointer::Hide)
        if (rt::Player* player = rt::Player::current()) player->hidePointer();
}

void PageCursor::off() {
    auto c = clip_.lock();
    if (!c) return;
    const bool wasOn = on_;
    stopFollowing();
    c->setVisible(false);
    if (park_.x) c->setX(*park_.x);
    if (park_.y) c->setY(*park_.y);
    if (wasOn && pointer_ == SystemPointer::Hide)
        if (rt::Player* player = rt::Player::current()) player->showPointer();
}

void PageCursor::stopFollowing() {
    auto c = clip_.lock();
    if (!c) return;
    on_ = false;
    rt::Player* player = rt::Player::current();
    // Only this clip's drag ends: a drag of another clip goes on.
    if (player && player->dragTarget() == c.get()) player->stopDrag();
}

}  // namespace textbook
