#pragma once
// The whiteboard's tab strip: its tabs in order, three of them on view from `index` on. Adding a tab to it
// titles, selects and shows the tab; removing one selects a neighbour, and the last tab always stays.
//
// Only the tabs on view and the selected tab are display objects, children of the strip; any other tab is
// its title and its note, and is made again from the movie's library when it comes into view. So a strip
// costs what its tabs' texts cost, and what the window draws or hit tests does not grow with the count.
#include <memory>
#include <string>
#include <vector>

#include "rt/MovieClip.h"
#include "shell/TeachingRecord.h"

namespace textbook {

class tapClass;

class tapContainerClass : public rt::MovieClip {
  public:
    void onConstructed() override;

    // Position of the first tab on view.
    int index() const { return index_; }
    void setIndex(int i) { index_ = i; }
    // Bounds `index` and lays the tabs out: the tabs on view are shown in their slots, every other tab is
    // hidden (and, but for the selected one, kept as its texts).
    void resortChild();

    // The strip's own add and remove for tabs; other children go straight to the clip's.
    std::shared_ptr<rt::DisplayObject> addChild(std::shared_ptr<rt::DisplayObject> child) override;
    std::shared_ptr<rt::DisplayObject> removeChild(rt::DisplayObject* child) override;

    int tabCount() const { return static_cast<int>(tabs_.size()); }
    // A tab's title and note, by its position in the strip.
    std::string titleAt(int position) const;
    const std::string& noteAt(int position) const;
    // The tab at a position as a display object, made when it is none now (until the next layout, when it
    // is neither on view nor selected); null out of range or when the library cannot make a tab.
    std::shared_ptr<tapClass> tabAt(int position);
    // The position of a tab of this strip, or -1.
    int positionOf(const rt::DisplayObject* tab) const;
    // A new tab from the movie's library, or null (traced) when the library has none.
    std::shared_ptr<tapClass> newTab() const;
    // Adds tabs after the last one and gives each its title and note, as adding them one at a time would,
    // with one layout: the last one ends selected. False, with nothing added and the records left as they
    // are, when no tab can be made.
    bool appendTabs(std::vector<TeachingRecord::Record>&& records);

    static constexpr double kStep = 157.25;
    static constexpr int kOnView = 3;
    // The export name of the tab symbol in the whiteboard movie's library.
    static constexpr const char* kTabSymbol = "tapClass";

  private:
    struct Tab {
        std::shared_ptr<tapClass> shown;  // its display object, or null
        TeachingRecord::Record texts;     // its title and note while it has none
    };
    // Gives the tab at `position` its display object (`made`, or one from the library), placed for the
    // strip's `index`.
    std::shared_ptr<tapClass> show(std::size_t position, std::shared_ptr<tapClass> made = nullptr);
    // Keeps the tab at `position` as its texts, and lets its display object go.
    void release(std::size_t position);
    void place(std::size_t position);
    void forget(std::size_t position);

    std::vector<Tab> tabs_;
    std::vector<std::size_t> shown_;  // the positions of the tabs that are display objects
    int index_ = 0;
};

}  // namespace textbook
