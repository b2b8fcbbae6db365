#pragma once
// A display object with children, drawn bottom (index 0) to top (the last index).
#include <memory>
#include <vector>

#include "rt/DisplayObject.h"

namespace rt {

class DisplayObjectContainer : public DisplayObject {
  public:
    ~DisplayObjectContainer() override;
    DisplayObjectContainer* asContainer() override { return this; }
    const DisplayObjectContainer* asContainer() const override { return this; }

    // Adds on top; a child with another parent is moved. Adding the container itself or one of its
    // ancestors is refused (returns null).
    virtual std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    virtual std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // Removes a direct child; returns null when `child` is not one.
    virtual std::shared_ptr<DisplayObject> removeChild(DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    void removeChildren();

    int numChildren() const { return static_cast<int>(children_.size()); }
    // Null when the index is out of range.
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    // -1 when `child` is not a direct child.
    int getChildIndex(const DisplayObject* child) const;
    // Moves a child to an index, clamped to the valid range.
    void setChildIndex(const DisplayObject* child, int index);
    // The first direct child of that name, in child order (case-sensitive).
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    template <class T>
    std::shared_ptr<T> childAs(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    // This container or one of its descendants.
    bool contains(const DisplayObject* obj) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool on) { mouseChildren_ = on; }

    void collectBounds(const Matrix& toSpace, BoundsBuilder& bb) const override;
    bool hitsVisibleContent(Point stage) const override;

  protected:
    // Inserts without stage notifications (for subclasses that build their artwork before going on stage).
    void insertChild(std::shared_ptr<DisplayObject> child, int index);

  private:
    std::shared_ptr<DisplayObject> doRemoveAt(int index);
    // Children keep their own index, so that index lookups need no search.
    void renumberFrom(int index);
    std::vector<std::shared_ptr<DisplayObject>> children_;
    bool mouseChildren_ = true;
};

// Sends added-to-stage (after) or removed-from-stage (before) to `obj` and all its descendants, pre-order.
void notifyStageChange(DisplayObject& obj, bool added);

}  // namespace rt
