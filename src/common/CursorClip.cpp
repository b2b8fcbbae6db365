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

namespace {
void setTakesPresses(rt::DisplayObject& clip, bool itself, bool children) {
    clip.setMouseEnabled(itself);
    if (auto* box = dynamic_cast<rt::DisplayObjectContainer*>(&clip)) box->setMouseChildren(children);
}
}  // namespace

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
        auto* box = dynamic_cast<rt::DisplayObjectContainer*>(c.get());
        children_ = box && box->mouseChildren();
    }
    setTakesPresses(*c, false, false);
    if (settings_.showing == Showing::WhileOn) c->setVisible(true);
    if (settings_.raise == Raise::OnStart && parent)
        parent->setChildIndex(c.get(), parent->numChildren() - 1);
    if (settings_.pointer == SystemPointer::Hide)
        if (rt::Player* player = rt::Player::current()) player->hidePointer();
    on_ = true;
}

void CursorClip::off() {
    auto c = clip_.lock();
    if (!c) return;
    if (on_) setTakesPresses(*c, enabled_, children_);
    on_ = false;
    c->stopDrag();
    if (settings_.showing == Showing::WhileOn) c->setVisible(false);
    if (settings_.park.x) c->setX(*settings_.park.x);
    if (settings_.park.y) c->setY(*settings_.park.y);
    if (settings_.pointer == SystemPointer::Hide)
        if (rt::Player* player = rt::Player::current()) player->showPointer();
}

}  // namespace textbook
