/*
 * Scrolls a masked column by moving its y between two limits. init measures the column against its
 * window and wires the arrows only when there is something to scroll; moveGroup then works out a
 * limited target, hides the arrow that has reached its end and tweens there.
 */
#include "common/StickerStrip.h"

#include "rt/DisplayObjectContainer.h"

namespace textbook {

namespace {
void setShown(const std::weak_ptr<rt::DisplayObject>& obj, bool shown) {
    if (auto o = obj.lock()) o->setVisible(shown);
}
}  // namespace

bool StickerStrip::init(rt::DisplayObjectContainer& host, RequiredChild& required, Settings settings) {
    // Without this, a second init would leave the old arrow listeners in place beside the new
    // ones.
    exit();
    settings_ = settings;
    auto group = host.childAs<rt::DisplayObjectContainer>("itemGroup");
    if (!group) return false;
    auto zone = required.child(host, "displayZone");
    group_ = group;
    zone_ = zone;
    upArrow_ = required.child(host, "arrowUp");
    downArrow_ = required.child(host, "arrowDown");
    _moveY = group->y();
    if (!zone || group->height() < zone->height()) {
        setShown(upArrow_, false);
        setShown(downArrow_, false);
        if (zone) zone->setVisible(false);
        return true;
    }
    setShown(upArrow_, false);
    group->setMask(zone);
    // The lambda copies `which` into `w` because C++17 does not let it capture a structured
    // binding directly.
    for (auto [arrow, which] : {std::pair{upArrow_, Arrow::Up}, std::pair{downArrow_, Arrow::Down}})
        if (auto a = arrow.lock())
            conns_ += a->addEventListener(rt::ev::mouseDown, [this, w = which](rt::Event&) { moveGroup(w); });
    return true;
}

bool StickerStrip::init(rt::DisplayObjectContainer& host, RequiredChild& required) {
    return init(host, required, Settings{});
}

void StickerStrip::exit() {
    conns_.clear();
    tween_.stop();
}

void StickerStrip::moveGroup(Arrow arrow) {
    auto group = group_.lock();
    auto zone = zone_.lock();
    if (!group || !zone) return;
    double y = group->y();
    if (arrow == Arrow::Down) {
        y -= settings_.step;
        // With a window at y 100, 400 tall, and a strip 900 tall, this is 100 + 400 - 900 - 40 =
        // -440. Full steps of 130.8 from 100 reach -423.2 at the fourth press; the fifth would
        // give -554 and stops at -440.
        const double lowest = zone->y() + zone->height() - group->height() - settings_.endMargin;
        if (y < lowest) {
            y = lowest;
            setShown(downArrow_, false);
        }
        setShown(upArrow_, true);
    } else {
        y += settings_.step;
        // A step that lands exactly on the window's y leaves the arrow shown until one more press.
        if (y > zone->y()) {
            y = zone->y();
            setShown(upArrow_, false);
        }
        setShown(downArrow_, true);
    }
    _moveY = y;
    tween_ = rt::tween(group, rt::TweenProperty::Y, group->y(), y, settings_.tweenMs);
}

}  // namespace textbook
