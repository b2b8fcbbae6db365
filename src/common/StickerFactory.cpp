/*
 * Turns presses on source children into draggable library clips. After init, wireSources puts
 * press listeners on the sources; a press runs onItemDown, which makes the clip, starts its drag
 * and waits for the release on the host. onFirstDrop then judges the clip and may wire it for
 * later presses, which go through onImageDown and endDrag instead. Both kinds of drag share
 * dragged_ and release_, so one drag is tracked at a time.
 */
#include "common/StickerFactory.h"

#include "common/ChildScan.h"
#include "common/CursorClip.h"
#include "common/LibrarySounds.h"
#include "common/NameParts.h"
#include "rt/DisplayObjectContainer.h"
#include "rt/MovieClip.h"
#include "rt/Player.h"
#include "rt/Stage.h"

namespace textbook {

namespace {
constexpr std::uintptr_t kSourcePress = 1;

// The static cast holds because the argument already is a container. An object that no shared_ptr
// owns gives an empty pointer, and later presses then make nothing.
std::weak_ptr<rt::DisplayObjectContainer> weakContainer(rt::DisplayObjectContainer& c) {
    return std::static_pointer_cast<rt::DisplayObjectContainer>(c.weak_from_this().lock());
}

// Where the pointer is now, for a press made on the user's behalf.
rt::Point pointerNow() {
    rt::Player* p = rt::Player::current();
    return p ? rt::Point{p->mouseX(), p->mouseY()} : rt::Point{};
}
}  // namespace

void StickerFactory::init(rt::DisplayObjectContainer& host, Settings settings,
                          rt::DisplayObjectContainer* parent) {
    // A repeated init drops the source listeners too, so wireSources has to follow each init; it
    // also reads the prefix stored here.
    exit();
    host_ = weakContainer(host);
    parent_ = weakContainer(parent ? *parent : host);
    settings_ = std::move(settings);
}

void StickerFactory::wireSources(rt::DisplayObjectContainer& container) {
    for (const auto& child : childrenWithPrefix(container, settings_.sourcePrefix)) {
        child->takePressesAsWhole();
        child->setButtonMode(true);
        conns_ += child->addEventListener(rt::ev::mouseDown, [this](rt::Event& e) { onItemDown(e); },
                                          {this, kSourcePress});
    }
}

void StickerFactory::exit() {
    if (auto s = dragged_.lock()) stopDragOf(*s);
    dragged_.reset();
    release_.remove();
    conns_.clear();
}

std::string StickerFactory::numberOf(std::string_view sourceName) const {
    if (settings_.number == Number::Rest) return tailAfter(sourceName, settings_.sourcePrefix);
    return tailAfter(sourceName, settings_.sourcePrefix, 2);
}

void StickerFactory::onItemDown(rt::Event& e) {
    rt::DisplayObject* source = e.currentObject();
    if (!source) return;
    // Name and position are taken before beforeMake runs, and the containers are locked after it,
    // so the hook may change the page without upsetting this press.
    const std::string name = source->name();
    const rt::Point at = rt::stagePosition(e).value_or(pointerNow());
    if (settings_.beforeMake) settings_.beforeMake();
    auto host = host_.lock();
    auto parent = parent_.lock();
    if (!host || !parent) return;
    lastNumber_ = numberOf(name);
    auto sticker = lookupClip(*host, "sticker" + lastNumber_, MissingEnding::Paste);
    if (!sticker) return;
    sticker->setName(stampedName("immage"));
    sticker->takePressesAsWhole();
    if (settings_.cursor == Cursor::Hand) sticker->setButtonMode(true);
    // The press is in stage coordinates: with an unscaled parent lying at x 100 on the stage, a
    // press at 340 puts the sticker at 240.
    const rt::Point local = parent->globalToLocal(at);
    sticker->setX(local.x);
    sticker->setY(local.y);
    parent->addChild(sticker);
    lastMade_ = sticker;
    dragged_ = sticker;
    sticker->startDrag(true);
    // If an earlier release never came, its listener would still be there and end this drag as
    // well.
    release_.remove();
    release_ = host->addEventListener(rt::ev::mouseUp, [this](rt::Event&) { onFirstDrop(); });
    conns_ += release_;
}

void StickerFactory::onFirstDrop() {
    release_.remove();
    auto sticker = dragged_.lock();
    // Cleared before the drop test, so code called from there finds no drag under way. The local
    // pointer keeps the sticker alive meanwhile.
    dragged_.reset();
    if (!sticker) return;
    stopDragOf(*sticker);
    const Verdict verdict = settings_.drop ? settings_.drop(*sticker) : Verdict::Keep;
    if (verdict == Verdict::Remove) {
        if (auto* p = sticker->parent()) p->removeChild(sticker.get());
        return;
    }
    // Reached once per sticker, since later drags end in endDrag; a sticker therefore gets a
    // single press listener and is judged only once.
    if (settings_.redrag.allowed)
        conns_ += sticker->addEventListener(rt::ev::mouseDown, [this](rt::Event& e) { onImageDown(e); });
}

void StickerFactory::onImageDown(rt::Event& e) {
    rt::DisplayObject* obj = e.currentObject();
    if (!obj || !settings_.redrag.allowed || !settings_.redrag.allowed()) return;
    auto sticker = std::dynamic_pointer_cast<rt::MovieClip>(obj->weak_from_this().lock());
    auto host = host_.lock();
    if (!sticker || !host) return;
    dragged_ = sticker;
    if (settings_.redrag.raise == Raise::ToTop) sticker->bringToTop();
    std::optional<rt::Rect> bounds;
    // Worked out at each pick-up from the sticker as it is then, and fixed for that drag.
    if (settings_.redrag.bounds) bounds = settings_.redrag.bounds(*sticker);
    sticker->startDrag(false, bounds);
    release_.remove();
    release_ = host->addEventListener(rt::ev::mouseUp, [this](rt::Event&) { endDrag(); });
    conns_ += release_;
}

void StickerFactory::endDrag() {
    release_.remove();
    if (auto s = dragged_.lock()) stopDragOf(*s);
    dragged_.reset();
}

void StickerFactory::removeStickers(rt::DisplayObjectContainer& container) {
    for (const auto& sticker : childrenWithPrefix(container, "immage")) container.removeChild(sticker.get());
}

rt::Rect centredBox(const rt::DisplayObject& sticker) {
    // A 40 by 20 sticker at (100, 50) gives x from 80 to 120 and y from 40 to 60.
    const double w = sticker.width(), h = sticker.height();
    return {sticker.x() - w / 2, sticker.y() - h / 2, w, h};
}

bool liesWithin(const rt::Rect& box, const rt::Rect& area) {
    return box.left() >= area.left() && box.right() <= area.right() && box.top() >= area.top() &&
           box.bottom() <= area.bottom();
}

rt::Rect keepWithin(const rt::DisplayObject& sticker, const rt::Rect& area) {
    const double w = sticker.width(), h = sticker.height();
    // Each side moves in by half the sticker: in an area from 0 to 200, a sticker 40 wide may have
    // its x from 20 to 180. One as wide as the area has a single x left.
    return {area.x + w / 2, area.y + h / 2, area.width - w, area.height - h};
}

}  // namespace textbook
