#include "common/CursorClip.h"

#include "rt/DisplayObjectContainer.h"
#include "rt/Domain.h"
#include "rt/Event.h"
#include "rt/Player.h"
#include "rt/Stage.h"

namespace textbook {

void stopDragOf(rt::DisplayObject& obj) {
    rt::Player* p = obj.stage() ? &obj.stage()->player() : rt::Player::current();
    if (p && p->dragTarget() == &obj) p->stopDrag();
}

CursorClip::CursorClip(const std::shared_ptr<rt::DisplayObject>& clip, Settings settings)
    : clip_(clip), settings_(settings) {}

void CursorClip::on(rt::Point stagePos) {
    auto c = clip_.lock();
    if (!c) return;
    rt::DisplayObjectContainer* parent = c->parent();
    rt::Point p = parent ? parent->globalToLocal(stagePos) : stagePos;
    c->setX(p.x);
    c->setY(p.y);
    c->startDrag(true, std::nullopt, rt::DragEnd::Stop);
    // It stands in for the pointer, so it must not take the presses meant for what lies under it, whatever
    // its art covers; it gets back its own settings when it is turned off.
    if (!on_) {
        enabled_ = c->mouseEnabled();
        const auto* box = c->asContainer();
        children_ = box && box->mouseChildren();
    }
    c->takeNoPresses();
    if (settings_.showing == Showing::WhileOn) c->setVisible(true);
    if (settings_.raise == Raise::OnStart) c->bringToTop();
    if (settings_.pointer == SystemPointer::Hide)
        if (rt::Player* player = rt::Player::current()) player->hidePointer();
    on_ = true;
}

void CursorClip::off() {
    auto c = clip_.lock();
    if (!c) return;
    if (on_) {
        c->setMouseEnabled(enabled_);
        if (auto* box = c->asContainer()) box->setMouseChildren(children_);
    }
    on_ = false;
    c->stopDrag();
    if (settings_.showing == Showing::WhileOn) c->setVisible(false);
    if (settings_.park.x) c->setX(*settings_.park.x);
    if (settings_.park.y) c->setY(*settings_.park.y);
    if (settings_.pointer == SystemPointer::Hide)
        if (rt::Player* player = rt::Player::current()) player->showPointer();
}

}  // namespace textbook
