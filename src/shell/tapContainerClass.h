#pragma once
// The whiteboard's tab strip: its tabs in order, three of them on view from `index` on. Adding a tab to it
// titles, selects and shows the tab; removing one selects a neighbour, and the last tab always stays.
#include <memory>
#include <vector>

#include "rt/MovieClip.h"

namespace textbook {

class tapClass;

class tapContainerClass : public rt::MovieClip {
  public:
    void onConstructed() override;

    // Position of the first tab on view.
    int index() const { return index_; }
    void setIndex(int i) { index_ = i; }
    // Bounds `index` and lays the tabs out.
    void resortChild();

    // The strip's own add and remove for tabs; other children go straight to the clip's.
    std::shared_ptr<rt::DisplayObject> addChild(std::shared_ptr<rt::DisplayObject> child) override;
    std::shared_ptr<rt::DisplayObject> removeChild(rt::DisplayObject* child) override;

    // The tabs in strip order.
    std::vector<std::shared_ptr<tapClass>> tabs() const;

    static constexpr double kStep = 157.25;
    static constexpr int kOnView = 3;

  private:
    int index_ = 0;
};

}  // namespace textbook
