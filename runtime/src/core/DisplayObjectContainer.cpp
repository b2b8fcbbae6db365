/*
 * Keeps an ordered list of children, each holding a raw pointer to its parent and its own index,
 * and carries out adding, moving and removing. Adding detaches the child from its old parent,
 * inserts it and then notifies the subtree if this container is on stage; removing notifies first
 * and detaches afterwards. Handlers run during these steps and can change the tree, so parent and
 * index are looked up again after removal handlers return. Ticking counts and change stamps are
 * passed up the parent chain with each insertion or removal.
 */
#include "rt/DisplayObjectContainer.h"

#include <algorithm>

#include "rt/Player.h"
#include "rt/Stage.h"
#include "rt/Trace.h"

namespace rt {

namespace {
void collectSubtree(const std::shared_ptr<DisplayObject>& obj,
                    std::vector<std::shared_ptr<DisplayObject>>& out) {
    out.push_back(obj);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(obj.get()))
        for (auto& child : c->children()) collectSubtree(child, out);
}
}  // namespace

// The subtree is collected before any handler runs, parents before children, and the shared
// pointers keep every node alive while handlers rearrange the tree. The object must already be
// owned by a shared pointer.
void notifyStageChange(DisplayObject& obj, bool added) {
    auto self = obj.shared_from_this();
    std::vector<std::shared_ptr<DisplayObject>> nodes;
    collectSubtree(self, nodes);
    for (auto& n : nodes) {
        // A handler earlier in the walk may have moved this node; only tell it what is true of it now.
        Stage* stage = n->stage();
        if (!stage) continue;
        if (added) n->stagedAfterPresses_ = stage->player().pressCount();
        Event e(added ? ev::addedToStage : ev::removedFromStage, false);
        n->dispatchEvent(e);
        n->onStageChanged(added);
    }
}

// Children can outlive the container through other shared pointers, so their raw parent pointers
// are cleared.
DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& c : children_) {
        c->parent_ = nullptr;
        c->indexInParent_ = -1;
    }
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    if (!child) return nullptr;
    int index = numChildren();
    // The count already includes a child that is here, so its last slot is one lower: with 3
    // children it moves to index 2.
    if (child->parent() == this) --index;
    return addChildAt(std::move(child), index);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child,
                                                                  int index) {
    if (!child) return nullptr;
    // contains() is also true for the container itself, so this one test refuses both cases that
    // would make the parent chain a loop.
    if (auto* asContainer = child->asContainer(); asContainer && asContainer->contains(this)) {
        trace("Error: a display object cannot be added to itself or to one of its children");
        return nullptr;
    }
    if (child->parent() == this) {
        setChildIndex(child.get(), index);
        return child;
    }
    if (auto* old = child->parent()) old->removeChild(child.get());
    if (child->parent()) return nullptr;  // a removal handler put it elsewhere
    // The limit is taken after the removal above, whose handlers may have changed the number of
    // children.
    index = std::clamp(index, 0, numChildren());
    insertChild(child, index);
    if (stage()) notifyStageChange(*child, true);
    return child;
}

void DisplayObjectContainer::insertChild(std::shared_ptr<DisplayObject> child, int index) {
    index = std::clamp(index, 0, numChildren());
    child->parent_ = this;
    children_.insert(children_.begin() + index, child);
    renumberFrom(index);
    // setTicking counted only the parents the child had then, so the subtree's whole count is
    // added to the new chain here; doRemoveAt takes it off again.
    if (int ticking = child->tickingBelow_)
        for (DisplayObject* o = this; o; o = o->parent_) o->tickingBelow_ += ticking;
    markChanged(Change::Children);
}

void DisplayObjectContainer::renumberFrom(int index) {
    for (int i = index; i < numChildren(); ++i) children_[i]->indexInParent_ = i;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child) {
    int i = getChildIndex(child);
    if (i < 0) return nullptr;
    auto keep = children_[i];
    if (Stage* s = stage()) {
        // Removed-from-stage arrives while the object is still on the stage.
        notifyStageChange(*keep, false);
        s->player().objectLeavingStage(*keep);
    }
    i = getChildIndex(keep.get());  // handlers may have reordered or removed it
    if (i < 0) return keep;
    return doRemoveAt(i);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::doRemoveAt(int index) {
    // Holds the child across the erase, which may drop the last other reference to it.
    auto keep = children_[index];
    children_.erase(children_.begin() + index);
    if (int ticking = keep->tickingBelow_)
        for (DisplayObject* o = this; o; o = o->parent_) o->tickingBelow_ -= ticking;
    keep->parent_ = nullptr;
    keep->indexInParent_ = -1;
    renumberFrom(index);
    markChanged(Change::Children);
    return keep;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    auto c = getChildAt(index);
    return c ? removeChild(c.get()) : nullptr;
}

void DisplayObjectContainer::removeChildren() {
    while (!children_.empty()) {
        auto before = children_.size();
        removeChild(children_.back().get());
        // Stops when a round did not shrink the list, since a handler that keeps adding children
        // would otherwise make this loop endless.
        if (children_.size() >= before) break;
    }
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index];
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    // Trusts the stored index instead of searching, so every change to children_ must be followed
    // by renumberFrom.
    return child && child->parent_ == this ? child->indexInParent_ : -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    int i = getChildIndex(child);
    if (i < 0) return;
    index = std::clamp(index, 0, numChildren() - 1);
    if (i == index) return;
    auto keep = children_[i];
    children_.erase(children_.begin() + i);
    children_.insert(children_.begin() + index, keep);
    // Slots below the lower of the two positions do not shift: moving a child from 4 to 1 leaves
    // index 0 as it was.
    renumberFrom(std::min(i, index));
    markChanged(Change::Children);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

bool DisplayObjectContainer::contains(const DisplayObject* obj) const {
    for (const DisplayObject* o = obj; o; o = o->parent())
        if (o == this) return true;
    return false;
}

void DisplayObjectContainer::collectBounds(const Matrix& toSpace, BoundsBuilder& bb) const {
    DisplayObject::collectBounds(toSpace, bb);
    for (auto& c : children_)
        if (!c->isMask()) c->collectBounds(toSpace * c->matrix(), bb);
}

bool DisplayObjectContainer::hitsVisibleContent(Point stagePt) const {
    if (!visible()) return false;
    // Tested before the children, so a point outside the mask misses the whole subtree.
    if (mask() && !mask()->coversPoint(stagePt)) return false;
    for (auto& c : children_)
        if (!c->isMask() && c->hitsVisibleContent(stagePt)) return true;
    return hitContent(globalToLocal(stagePt));
}

}  // namespace rt
