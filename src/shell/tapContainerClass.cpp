/*
 * Holds the whiteboard's tabs in order but gives a display object only to those that need one; the
 * others are kept as plain texts. `shown_` lists exactly the positions that have an object, and
 * `index_` is the first position on view. After tabs are added or removed, resortChild corrects
 * `index_`, releases unselected tabs that are out of view, builds the missing ones and places
 * them. Moving a tab between its two forms carries its title and note along.
 */
#include "shell/tapContainerClass.h"

#include <algorithm>
#include <optional>

#include "common/LibrarySounds.h"
#include "shell/tapClass.h"

namespace textbook {

void tapContainerClass::onConstructed() {
    index_ = 0;
    tabs_.clear();
    shown_.clear();
    for (const auto& child : children())
        if (auto tab = std::dynamic_pointer_cast<tapClass>(child)) {
            shown_.push_back(tabs_.size());
            tabs_.push_back({std::move(tab), {}});
        }
    // One tab is selected from the start, so that the note area always has a tab to write into.
    if (!tabs_.empty()) tabs_.front().shown->selected(true);
    // Titles are set while every tab still has its object; resortChild may release some of them.
    for (std::size_t i = 0; i < tabs_.size(); ++i) tabs_[i].shown->setTitle(std::to_string(i + 1));
    resortChild();
}

std::string tapContainerClass::titleAt(int position) const {
    if (position < 0 || position >= tabCount()) return {};
    const Tab& t = tabs_[static_cast<std::size_t>(position)];
    return t.shown ? t.shown->title() : t.texts.title;
}

// Returns a reference into the tab's current form, so it must not be kept across calls that show,
// release, add or remove tabs.
const std::string& tapContainerClass::noteAt(int position) const {
    static const std::string kNone;
    if (position < 0 || position >= tabCount()) return kNone;
    const Tab& t = tabs_[static_cast<std::size_t>(position)];
    return t.shown ? t.shown->textContent : t.texts.note;
}

// Builds the tab's object when it has none. One that is out of view and not selected lasts until
// the next resortChild.
std::shared_ptr<tapClass> tapContainerClass::tabAt(int position) {
    if (position < 0 || position >= tabCount()) return nullptr;
    return show(static_cast<std::size_t>(position));
}

int tapContainerClass::positionOf(const rt::DisplayObject* tab) const {
    for (std::size_t p : shown_)
        if (tabs_[p].shown.get() == tab) return static_cast<int>(p);
    return -1;
}

std::shared_ptr<tapClass> tapContainerClass::newTab() const {
    return std::dynamic_pointer_cast<tapClass>(lookupObject(*this, kTabSymbol, MissingEnding::Paste));
}

std::shared_ptr<tapClass> tapContainerClass::show(std::size_t position, std::shared_ptr<tapClass> tab) {
    if (tabs_[position].shown) return tabs_[position].shown;
    if (!tab) tab = newTab();
    // Leaves before the texts are moved out, so a failed build loses nothing.
    if (!tab) return nullptr;
    TeachingRecord::Record texts = std::move(tabs_[position].texts);
    tab->setTitle(texts.title);
    tab->textContent = std::move(texts.note);
    // Every tab but the selected one has been deselected since it was added.
    tab->selected(false);
    // Among the strip's children the tabs keep their order, so that neighbours overlap as they did.
    std::optional<std::size_t> below, above;
    // Finds the nearest shown neighbour on each side. With 1, 2 and 6 shown, position 4 gets 2
    // below and 6 above, and goes directly over 2.
    for (std::size_t p : shown_) {
        if (p < position && (!below || p > *below)) below = p;
        if (p > position && (!above || p < *above)) above = p;
    }
    // Child indexes are looked up because they differ from tab positions once some tabs have no
    // object. The base class is called by name, as this class's own addChild would append the tab
    // as a new one and select it.
    if (below)
        MovieClip::addChildAt(tab, getChildIndex(tabs_[*below].shown.get()) + 1);
    else if (above)
        MovieClip::addChildAt(tab, getChildIndex(tabs_[*above].shown.get()));
    else
        MovieClip::addChild(tab);
    tabs_[position].shown = tab;
    shown_.push_back(position);
    place(position);
    return tab;
}

// The reverse of show: title and note return to `texts` before the object is dropped. The caller
// must spare the selected tab, since show brings a tab back deselected.
void tapContainerClass::release(std::size_t position) {
    Tab& t = tabs_[position];
    if (!t.shown) return;
    auto tab = std::move(t.shown);
    t.texts = {tab->title(), std::move(tab->textContent)};
    shown_.erase(std::find(shown_.begin(), shown_.end(), position));
    if (tab->parent() == this) MovieClip::removeChild(tab.get());
}

void tapContainerClass::place(std::size_t position) {
    const int slot = static_cast<int>(position) - index_;
    tabs_[position].shown->setX(slot * kStep);
    // A selected tab that is out of view keeps its object and is only hidden here.
    tabs_[position].shown->setVisible(slot >= 0 && slot < kOnView);
}

// Drops the entry and renumbers those after it: with `shown_` at 0, 2, 3, forgetting 2 leaves 0,
// 2. The display list is left to the caller.
void tapContainerClass::forget(std::size_t position) {
    tabs_.erase(tabs_.begin() + static_cast<std::ptrdiff_t>(position));
    shown_.erase(std::remove(shown_.begin(), shown_.end(), position), shown_.end());
    for (std::size_t& p : shown_)
        if (p > position) --p;
}

void tapContainerClass::resortChild() {
    const int count = tabCount();
    index_ = std::max(index_, 0);
    // Pulls the view back when too few tabs follow `index_`. If kOnView were 3, five tabs and an
    // index of 4 would give 2, so that the last three fill the strip.
    if (count - index_ < kOnView) index_ = count > kOnView ? count - kOnView : 0;
    const auto onView = [&](std::size_t p) {
        return static_cast<int>(p) >= index_ && static_cast<int>(p) < index_ + kOnView;
    };
    // Walks a copy, because release erases from `shown_`.
    for (std::size_t p : std::vector<std::size_t>(shown_))
        if (!onView(p) && !tabs_[p].shown->isSelected()) release(p);
    for (int p = index_; p < std::min(count, index_ + kOnView); ++p) show(static_cast<std::size_t>(p));
    for (std::size_t p : shown_) place(p);
}

std::shared_ptr<rt::DisplayObject> tapContainerClass::addChild(std::shared_ptr<rt::DisplayObject> child) {
    auto tab = std::dynamic_pointer_cast<tapClass>(child);
    if (!tab) return MovieClip::addChild(std::move(child));
    // A tab of this strip added again moves to the end.
    if (int at = positionOf(tab.get()); at >= 0) forget(static_cast<std::size_t>(at));
    auto added = MovieClip::addChild(std::move(child));
    if (!added || added->parent() != this) return added;
    shown_.push_back(tabs_.size());
    tabs_.push_back({tab, {}});
    const int count = tabCount();
    tab->setTitle(std::to_string(count));
    // Selecting before resortChild deselects the previous tab, so that one can be released if it
    // has moved out of view.
    tab->selected(true);
    // Beyond the third slot the strip scrolls so that the new tab is the rightmost one on view.
    if ((count - 1) * kStep > (kOnView - 1) * kStep) index_ = count - kOnView;
    resortChild();
    return added;
}

std::shared_ptr<rt::DisplayObject> tapContainerClass::removeChild(rt::DisplayObject* child) {
    const int at = positionOf(child);
    if (at < 0) return MovieClip::removeChild(child);
    if (tabCount() <= 1) return nullptr;  // the last tab always stays
    auto removed = MovieClip::removeChild(child);
    forget(static_cast<std::size_t>(at));
    // After forget, `at` names the tab that followed the removed one. Removing position 1 of five
    // selects the old position 2; removing the last, 4, selects 3. The neighbour may exist only as
    // texts, so show builds it first.
    if (auto next = show(static_cast<std::size_t>(std::min(at, tabCount() - 1)))) next->selected(true);
    resortChild();
    return removed;
}

bool tapContainerClass::appendTabs(std::vector<TeachingRecord::Record>&& records) {
    if (records.empty()) return true;
    // Made before anything changes, so a failure returns with `records` and the strip untouched.
    auto made = newTab();
    if (!made) return false;
    TeachingRecord::Record last = std::move(records.back());
    records.pop_back();
    tabs_.reserve(tabs_.size() + records.size() + 1);
    // These enter as texts alone; resortChild builds objects just for those that end up on view,
    // however many records there are.
    for (auto& r : records) tabs_.push_back({nullptr, std::move(r)});
    records.clear();
    // The last one is added as a tab is, selected with an empty note, and then given its texts.
    tabs_.push_back({});
    // Cannot return null, as the object is already made.
    auto tab = show(tabs_.size() - 1, std::move(made));
    tab->selected(true);
    tab->setContent(last.title, last.note);
    if (tabCount() > kOnView) index_ = tabCount() - kOnView;
    resortChild();
    return true;
}

}  // namespace textbook
