/*
 * Keeps an object's placement, look and change stamps, and answers geometry questions about it.
 * Setters store a value, and numeric ones keep the old value when given NaN or infinity;
 * markChanged then stamps the object and its ancestors, so stale results can be found by comparing
 * stamps. Coordinates are converted by multiplying matrices up the parent chain, and bounds and
 * hit tests build on that, with containers overriding the virtual steps to include their children.
 * The parent chain also carries a count of ticking objects and leads to the stage.
 */
#include "rt/DisplayObject.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "EnterFrameRegistry.h"
#include "rt/DisplayObjectContainer.h"
#include "rt/Domain.h"
#include "rt/Player.h"
#include "rt/Stage.h"

namespace rt {

namespace {
constexpr double kPi = 3.14159265358979323846;
double finiteOr(double v, double fallback) {
    return std::isfinite(v) ? v : fallback;
}

// One counter serves all objects, so no two changes share a stamp and a later one is higher.
// Relaxed order is enough because the stamp guards no other memory.
std::atomic<std::uint64_t> gStamp{0};
std::uint64_t nextStamp() {
    return gStamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The objects that have a mask: what they show changes with the mask, wherever the mask lies.
std::vector<DisplayObject*>& maskedObjects() {
    static std::vector<DisplayObject*> all;
    return all;
}
void forget(std::vector<DisplayObject*>& list, const DisplayObject* o) {
    list.erase(std::remove(list.begin(), list.end(), o), list.end());
}

// What the kinds of objects defined elsewhere registered (registerUnannouncedChanges).
std::vector<void (*)()>& unannouncedNotes() {
    static std::vector<void (*)()> all;
    return all;
}
}  // namespace

DisplayObject::DisplayObject() : domain_(Domain::current()) {
    subtreeStamp_ = contentStamp_ = ownStamp_ = nextStamp();
}
// The masked list holds raw pointers, so the entry must go before the object does, or
// noteUnannouncedChanges would follow a dangling pointer.
DisplayObject::~DisplayObject() {
    if (mask_) {
        --mask_->maskUsers_;
        forget(maskedObjects(), this);
    }
}

// On the object itself, Placement moves only the subtree stamp, Children also the content stamp,
// and Content all three. Ancestors get the subtree and content stamps whatever the kind, because a
// child that merely moved still changes what its parent shows.
void DisplayObject::markChanged(Change change) {
    ++renderVersion_;
    const std::uint64_t stamp = nextStamp();
    subtreeStamp_ = stamp;
    if (change != Change::Placement) contentStamp_ = stamp;
    if (change == Change::Content) ownStamp_ = stamp;
    for (DisplayObject* p = parent_; p; p = p->parent_) p->subtreeStamp_ = p->contentStamp_ = stamp;
}

// The early return keeps the counts balanced: a second call with the same value would count this
// object twice in every ancestor.
void DisplayObject::setTicking(bool on) {
    if (on == ticking_) return;
    ticking_ = on;
    for (DisplayObject* o = this; o; o = o->parent_) o->tickingBelow_ += on ? 1 : -1;
}

// A note registered twice is kept once. The list is created on first use, so registering also
// works while static objects are still being initialized.
bool DisplayObject::registerUnannouncedChanges(void (*note)()) {
    auto& all = unannouncedNotes();
    if (note && std::find(all.begin(), all.end(), note) == all.end()) all.push_back(note);
    return true;
}

void DisplayObject::noteUnannouncedChanges() {
    for (void (*note)() : unannouncedNotes()) note();
    for (DisplayObject* o : maskedObjects()) {
        const DisplayObject* mask = o->mask_.get();
        if (!mask) continue;
        const Matrix m = mask->concatenatedMatrix();
        // Folds the mask's stamp and the bits of its full matrix into one value. The stamp alone
        // would miss a move of the mask's parent, since markChanged stamps upwards and never down
        // into children.
        std::uint64_t seen = mask->subtreeStamp_;
        for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) {
            std::uint64_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            seen = seen * 0x9E3779B97F4A7C15ull ^ bits;
        }
        if (seen != o->maskSeen_) {
            o->maskSeen_ = seen;
            o->markChanged(Change::Placement);
        }
    }
}

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    // Gives null when the top of the chain is not a stage, which is how the other methods tell
    // that the object is off stage.
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

// Stops one level below the stage; in a detached tree it returns the topmost object.
DisplayObject* DisplayObject::root() {
    DisplayObject* o = this;
    while (o->parent_ && !dynamic_cast<Stage*>(o->parent_)) o = o->parent_;
    return o;
}

void DisplayObject::setX(double v) {
    x_ = finiteOr(v, x_);
    markChanged(Change::Placement);
}
void DisplayObject::setY(double v) {
    y_ = finiteOr(v, y_);
    markChanged(Change::Placement);
}
void DisplayObject::setScaleX(double v) {
    scaleX_ = finiteOr(v, scaleX_);
    markChanged(Change::Placement);
}
void DisplayObject::setScaleY(double v) {
    scaleY_ = finiteOr(v, scaleY_);
    markChanged(Change::Placement);
}

void DisplayObject::setRotation(double deg) {
    if (!std::isfinite(deg)) return;
    // Brings the angle into the range above -180 up to 180: 270 becomes -90, and -540 leaves -180,
    // which becomes 180. The sine and cosine are stored here so that matrix() need not compute
    // them.
    double r = std::fmod(deg, 360.0);
    if (r > 180) r -= 360;
    if (r <= -180) r += 360;
    rotation_ = r;
    const double rad = r * kPi / 180;
    rotationCos_ = std::cos(rad);
    rotationSin_ = std::sin(rad);
    markChanged(Change::Placement);
}

void DisplayObject::setAlpha(double a) {
    alpha_ = finiteOr(a, alpha_);
    markChanged(Change::Placement);
}
void DisplayObject::setVisible(bool v) {
    visible_ = v;
    markChanged(Change::Placement);
}

void DisplayObject::setColorTransform(const ColorTransform& ct) {
    colorTransform_ = ct;
    markChanged(Change::Placement);
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> m) {
    if (m.get() == this) return;
    // The old mask is released before the new one is counted, so setting the same mask again still
    // leaves one count and one list entry.
    if (mask_) {
        --mask_->maskUsers_;
        forget(maskedObjects(), this);
    }
    mask_ = std::move(m);
    if (mask_) {
        ++mask_->maskUsers_;
        maskedObjects().push_back(this);
    }
    markChanged(Change::Placement);
}

void DisplayObject::setFilters(FilterList f) {
    filters_ = std::move(f);
    markChanged();
}
void DisplayObject::setCacheAsBitmap(bool on) {
    cacheAsBitmap_ = on;
    markChanged();
}

Matrix DisplayObject::matrix() const {
    const double c = rotationCos_, s = rotationSin_;
    return {scaleX_ * c, scaleX_ * s, -scaleY_ * s, scaleY_ * c, x_, y_};
}

void DisplayObject::setMatrix(const Matrix& m) {
    x_ = finiteOr(m.tx, x_);
    y_ = finiteOr(m.ty, y_);
    double sx = std::sqrt(m.a * m.a + m.b * m.b);
    double sy = std::sqrt(m.c * m.c + m.d * m.d);
    // A negative determinant means a mirrored matrix, and the flip is put on the y scale. So a =
    // -1, d = 1 becomes scale 1 and -1 with rotation 180, which gives the same matrix back.
    if (m.determinant() < 0) sy = -sy;
    scaleX_ = finiteOr(sx, scaleX_);
    scaleY_ = finiteOr(sy, scaleY_);
    setRotation(std::atan2(m.b, m.a) * 180 / kPi);
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = matrix();
    // Each parent's matrix goes on the left, so a point passes through the object's own matrix
    // first and the topmost one last.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->matrix() * m;
    return m;
}

Point DisplayObject::localToGlobal(Point p) const {
    return concatenatedMatrix().apply(p);
}
Point DisplayObject::globalToLocal(Point p) const {
    return concatenatedMatrix().inverted().apply(p);
}

bool DisplayObject::contentBounds(Rect&) const {
    return false;
}

void DisplayObject::collectBounds(const Matrix& toSpace, BoundsBuilder& bb) const {
    Rect r;
    if (contentBounds(r)) bb.add(toSpace.transformRect(r));
}

// Without a space, or with the object itself, the result is in its own coordinates. Without any
// content it is an empty rectangle at the object's origin, converted to the requested space.
Rect DisplayObject::getBounds(const DisplayObject* space) const {
    Matrix toSpace;  // identity: own coordinates
    if (space && space != this) toSpace = space->concatenatedMatrix().inverted() * concatenatedMatrix();
    BoundsBuilder bb;
    collectBounds(toSpace, bb);
    if (!bb.any) {
        Point o = toSpace.apply({0, 0});
        return {o.x, o.y, 0, 0};
    }
    return bb.rect();
}

// Measured in the parent's coordinates, so rotation counts: a 100 by 50 box turned by 90 degrees
// is 50 wide.
double DisplayObject::width() const {
    BoundsBuilder bb;
    collectBounds(matrix(), bb);
    return bb.rect().width;
}

double DisplayObject::height() const {
    BoundsBuilder bb;
    collectBounds(matrix(), bb);
    return bb.rect().height;
}

void DisplayObject::setWidth(double w) {
    if (!std::isfinite(w)) return;
    BoundsBuilder bb;
    collectBounds(Matrix{}, bb);
    // Measured without the object's own matrix, so the current scale plays no part: asking for 50
    // on content 200 wide sets scaleX to 0.25. Content without width is left alone, as no scale
    // could reach the target.
    double unscaled = bb.rect().width;
    if (unscaled > 0) setScaleX(w / unscaled);
}

void DisplayObject::setHeight(double h) {
    if (!std::isfinite(h)) return;
    BoundsBuilder bb;
    collectBounds(Matrix{}, bb);
    double unscaled = bb.rect().height;
    if (unscaled > 0) setScaleY(h / unscaled);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    Stage* s = stage();
    if (!s || other.stage() != s) return false;
    return getBounds(s).intersects(other.getBounds(s));
}

bool DisplayObject::hitsVisibleContent(Point stagePt) const {
    if (!visible_) return false;
    if (mask_ && !mask_->coversPoint(stagePt)) return false;
    return hitContent(globalToLocal(stagePt));
}

// Used for masks. It ignores visibility and masks inside the subtree, so a hidden mask still lets
// points through where its shape lies.
bool DisplayObject::coversPoint(Point stagePt) const {
    if (hitContent(globalToLocal(stagePt))) return true;
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(this))
        for (auto& child : c->children())
            if (child->coversPoint(stagePt)) return true;
    return false;
}

// Takes stage coordinates. Without shapeFlag only the bounding box counts, so a hidden object can
// still be hit.
bool DisplayObject::hitTestPoint(double sx, double sy, bool shapeFlag) const {
    if (shapeFlag) return hitsVisibleContent({sx, sy});
    Matrix toStage = concatenatedMatrix();
    BoundsBuilder bb;
    collectBounds(toStage, bb);
    return bb.any && bb.rect().contains(sx, sy);
}

double DisplayObject::mouseX() const {
    Player* p = Player::current();
    return p ? globalToLocal({p->mouseX(), p->mouseY()}).x : 0;
}

double DisplayObject::mouseY() const {
    Player* p = Player::current();
    return p ? globalToLocal({p->mouseX(), p->mouseY()}).y : 0;
}

void DisplayObject::takeNoPresses() {
    mouseEnabled_ = false;
    takePressesAsWhole();
}

void DisplayObject::takePressesAsWhole() {
    if (auto* box = asContainer()) box->setMouseChildren(false);
}

void DisplayObject::bringToTop() {
    if (parent_) parent_->setChildIndex(this, parent_->numChildren() - 1);
}

void DisplayObject::startDrag(bool lockCenter, std::optional<Rect> bounds, DragEnd end) {
    Player* p = stage() ? &stage()->player() : Player::current();
    if (p) p->startDrag(*this, lockCenter, bounds, end);
}

void DisplayObject::stopDrag() {
    Player* p = stage() ? &stage()->player() : Player::current();
    if (p) p->stopDrag();
}

void DisplayObject::captureRelease() {
    if (Stage* s = stage()) s->player().captureRelease(*this);
}

// Appends the nearest parent first. A parent not owned by a shared pointer is skipped, and the
// walk goes on above it.
void DisplayObject::appendBubbleRoute(std::vector<std::shared_ptr<EventDispatcher>>& route) {
    for (DisplayObject* p = parent_; p; p = p->parent_) {
        auto ref = p->weak_from_this().lock();
        if (ref) route.push_back(std::move(ref));
    }
}

std::shared_ptr<EventDispatcher> DisplayObject::selfReference() {
    return weak_from_this().lock();
}

void DisplayObject::listenerAdded(const std::string& type) {
    if (type == ev::enterFrame) detail::registerEnterFrame(weak_from_this());
}

}  // namespace rt
