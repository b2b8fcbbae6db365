/*
 * Carries one piece at a time from press to release and puts it back where it started. pickUp
 * stores the home and adds a release listener; onRelease runs the placement rule and then
 * sendHome. init must come first, as it supplies the host, the settings and the rule.
 */
#include "exercises/drop/ReturnHomeDrag.h"

#include "common/CursorClip.h"
#include "rt/DisplayObjectContainer.h"
#include "rt/Player.h"
#include "rt/Stage.h"

namespace textbook {

void ReturnHomeDrag::init(rt::DisplayObjectContainer& host, Settings settings, Place place) {
    release_.remove();
    host_ = std::static_pointer_cast<rt::DisplayObjectContainer>(host.weak_from_this().lock());
    settings_ = settings;
    place_ = std::move(place);
    dragged_.reset();
}

void ReturnHomeDrag::pickUp(rt::DisplayObject& piece) {
    // Home is read before startDrag, because a centre-locked drag moves the piece to the pointer.
    home_ = {piece.x(), piece.y()};
    if (settings_.raise == Raise::ToTop) piece.bringToTop();
    dragged_ = piece.weak_from_this();
    piece.startDrag(settings_.follow == Follow::CentreLocked);

    release_.remove();
    rt::EventDispatcher* hearer = &piece;
    auto host = host_.lock();
    if (settings_.releaseOn == ReleaseOn::HostPage) {
        if (!host) return;
        hearer = host.get();
    }
    release_ = hearer->addEventListener(rt::ev::mouseUp, [this](rt::Event&) { onRelease(); });
}

void ReturnHomeDrag::onRelease() {
    release_.remove();
    auto piece = dragged_.lock();
    if (!piece) return;
    // The rule runs before the piece goes home, since its overlap tests need the drop position.
    if (place_) place_(*piece);
    sendHome(*piece);
}

void ReturnHomeDrag::sendHome(rt::DisplayObject& piece) {
    release_.remove();
    stopDragOf(piece);
    piece.setX(home_.x);
    piece.setY(home_.y);
    dragged_.reset();
}

}  // namespace textbook
