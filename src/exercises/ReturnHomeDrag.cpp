/*
 * Runs one drag at a time: pickUp records the home, starts the drag and listens for the release;
 * onRelease lets the placement rule judge the piece, then sendHome puts it back. homeHeld_ tells
 * whether home_ still counts, and finding it set at the next press means the last release was
 * never heard. init must come before the first pickUp.
 */
#include "exercises/ReturnHomeDrag.h"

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
    homeHeld_ = false;
}

bool ReturnHomeDrag::pickUp(rt::DisplayObject& piece) {
    auto stale = dragged_.lock();
    if (!stale) homeHeld_ = false;  // the piece of the held home is gone
    if (homeHeld_ && settings_.heldHome == HeldHome::Ignore) return false;
    // stale is not null here, since a lost piece has just cleared homeHeld_. sendHome clears it
    // too, so the new piece records its own home below.
    if (homeHeld_ && stale.get() != &piece) sendHome(*stale);
    // A piece taken at (10, 20), left at (300, 150) and pressed again there goes home to (10, 20)
    // with Keep, but to (300, 150) with Retake.
    if (!homeHeld_ || settings_.heldHome == HeldHome::Retake) {
        home_ = {piece.x(), piece.y()};
        homeHeld_ = true;
    }
    if (auto* parent = piece.parent(); parent && settings_.raise == Raise::ToTop)
        parent->setChildIndex(&piece, parent->numChildren() - 1);
    dragged_ = piece.weak_from_this();
    piece.startDrag(settings_.follow == Follow::CentreLocked);

    release_.remove();
    rt::EventDispatcher* hearer = &piece;
    auto host = host_.lock();
    if (settings_.releaseOn == ReleaseOn::HostPage) {
        if (!host) return true;
        hearer = host.get();
    }
    release_ = hearer->addEventListener(rt::ev::mouseUp, [this](rt::Event&) { onRelease(); });
    return true;
}

void ReturnHomeDrag::onRelease() {
    release_.remove();
    auto piece = dragged_.lock();
    if (!piece) {
        homeHeld_ = false;
        return;
    }
    if (place_) place_(*piece);
    sendHome(*piece);
}

void ReturnHomeDrag::sendHome(rt::DisplayObject& piece) {
    release_.remove();
    stopDragOf(piece);
    piece.setX(home_.x);
    piece.setY(home_.y);
    homeHeld_ = false;
    dragged_.reset();
}

}  // namespace textbook
