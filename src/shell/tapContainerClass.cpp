#include "shell/tapContainerClass.h"

#include <algorithm>

#include "shell/tapClass.h"

namespace textbook {

std::vector<std::shared_ptr<tapClass>> tapContainerClass::tabs() const {
    std::vector<std::shared_ptr<tapClass>> out;
    for (const auto& child : children())
        if (auto tab = std::dynamic_pointer_cast<tapClass>(child)) out.push_back(tab);
    return out;
}

void tapContainerClass::onConstructed() {
    index_ = 0;
    auto list = tabs();
    // One tab is selected from the start, so that the note area always has a tab to write into.
    if (!list.empty()) list.front()->selected(true);
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->setTitle(std::to_string(i + 1));
    resortChild();
}

void tapContainerClass::resortChild() {
    auto list = tabs();
    int count = static_cast<int>(list.size());
    index_ = std::max(index_, 0);
    if (count - index_ < kOnView) index_ = count > kOnView ? count - kOnView : 0;
    for (int i = 0; i < count; ++i) {
        int slot = i - index_;
        list[static_cast<std::size_t>(i)]->setX(slot * kStep);
        list[static_cast<std::size_t>(i)]->setVisible(slot >= 0 && slot < kOnView);
    }
}

std::shared_ptr<rt::DisplayObject> tapContainerClass::addChild(std::shared_ptr<rt::DisplayObject> child) {
    auto tab = std::dynamic_pointer_cast<tapClass>(child);
    auto added = MovieClip::addChild(std::move(child));
    if (!tab || !added) return added;
    int count = static_cast<int>(tabs().size());
    tab->setTitle(std::to_string(count));
    tab->selected(true);
    // Beyond the third slot the strip scrolls so that the new tab is the rightmost one on view.
    if ((count - 1) * kStep > (kOnView - 1) * kStep) index_ = count - kOnView;
    resortChild();
    return added;
}

std::shared_ptr<rt::DisplayObject> tapContainerClass::removeChild(rt::DisplayObject* child) {
    auto list = tabs();
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& t) { return t.get() == child; });
    if (it == list.end()) return MovieClip::removeChild(child);
    if (list.size() <= 1) return nullptr;  // the last tab always stays
    auto position = static_cast<std::size_t>(it - list.begin());
    auto removed = MovieClip::removeChild(child);
    list = tabs();
    position = std::min(position, list.size() - 1);
    list[position]->selected(true);
    resortChild();
    return removed;
}

}  // namespace textbook
