/*
 * Keeps one of three state objects as the button's child, swapping it as pointer events arrive,
 * and answers hit tests from a separate hit object. Event handling only picks a look; the swap
 * itself happens in one place, which also holds a disabled button in its up look. States left out
 * are filled in when they are set.
 */
#include "rt/SimpleButton.h"

namespace rt {

SimpleButton::SimpleButton() {
    setMouseChildren(false);
}

void SimpleButton::onPointerEvent(const MouseEvent& e) {
    const std::string& t = e.type();
    if (t == ev::mouseOver) {
        pointerOver_ = true;
        show(e.buttonDown ? Look::Down : Look::Over);
    } else if (t == ev::mouseOut) {
        pointerOver_ = false;
        show(Look::Up);
    } else if (t == ev::mouseDown) {
        show(Look::Down);
    } else if (t == ev::mouseUp) {
        // A press dragged off the button has already cleared the flag, so releasing it elsewhere
        // leaves the up look.
        show(pointerOver_ ? Look::Over : Look::Up);
    }
}

void SimpleButton::setStates(std::shared_ptr<DisplayObject> up, std::shared_ptr<DisplayObject> over,
                             std::shared_ptr<DisplayObject> down, std::shared_ptr<DisplayObject> hit) {
    up_ = std::move(up);
    // The order matters, as each fallback reads one already resolved: with only up given, all four
    // share that object.
    over_ = over ? std::move(over) : up_;
    down_ = down ? std::move(down) : over_;
    hit_ = hit ? std::move(hit) : up_;
    look_ = Look::Down;  // force the first show
    show(Look::Up);
}

void SimpleButton::show(Look look) {
    if (!enabled_) look = Look::Up;
    if (look == look_ && numChildren() > 0) return;
    look_ = look;
    const auto& next = look == Look::Up ? up_ : look == Look::Over ? over_ : down_;
    auto current = getChildAt(0);
    // Looks may share one object, which then stays in place.
    if (current == next) return;
    if (current) removeChild(current.get());
    if (next) addChild(next);
}

bool SimpleButton::hitsVisibleContent(Point stagePt) const {
    if (!visible() || !hit_) return false;
    if (mask() && !mask()->coversPoint(stagePt)) return false;
    // The hit state is never on the display list: test it through this button's transform.
    Point local = globalToLocal(stagePt);
    Point inHit = hit_->matrix().inverted().apply(local);
    if (hit_->hitContent(inHit)) return true;
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(hit_.get())) {
        // Descendants of the hit state, through their own transforms.
        std::vector<std::pair<const DisplayObject*, Point>> stack;
        // Each entry pairs an object with the point in its parent's space: with the hit state
        // moved by (10, 0), local (15, 5) is stored as (5, 5).
        for (auto& ch : c->children()) stack.push_back({ch.get(), inHit});
        while (!stack.empty()) {
            auto [o, p] = stack.back();
            stack.pop_back();
            Point lp = o->matrix().inverted().apply(p);
            if (o->hitContent(lp)) return true;
            if (auto* oc = dynamic_cast<const DisplayObjectContainer*>(o))
                for (auto& ch : oc->children()) stack.push_back({ch.get(), lp});
        }
    }
    return false;
}

}  // namespace rt
