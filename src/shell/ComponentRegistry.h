#pragma once
// The index of activities: activity kind to the component that a content page starts for it, with what the
// page does at its start. Each folder of components registers its own kinds into the global registry
// (`registerMediaComponents` and its siblings, called by `registerSystem` in src/Components.h), one row a
// kind with a comment saying what it is; a kind with no factory starts nothing.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/ActivityComponent.h"

namespace textbook {

class ContentPage;

// What the content page does for a kind before its component starts: the line it traces, and how the page's
// item name becomes the component's files.
struct KindStart {
    enum class Files {
        None,        // the component gets the item name alone
        SwfItems,    // one or two animation movies ("a_b"), each under "swf/"
        VideoItems,  // one or two videos, each under "video/"
        GameFile,    // one game movie under "game/", its location traced
        PhotoFile,   // one file: an animation movie under "swf/" when it names one, else a video
    };
    std::string trace;  // none: nothing is traced
    Files files = Files::None;
};

class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<ActivityComponent>(ContentPage&)>;
    struct Kind {
        Factory factory;
        KindStart start;
    };
    static ComponentRegistry& global();

    void add(const std::string& kind, Factory f, KindStart start = {}) {
        kinds_[kind] = {std::move(f), std::move(start)};
    }
    template <class T>
    void add(const std::string& kind, KindStart start = {}) {
        add(
            kind, [](ContentPage& host) { return std::make_unique<T>(host); }, std::move(start));
    }
    void remove(const std::string& kind) { kinds_.erase(kind); }
    // Null when no component of that kind has been built.
    const Kind* find(const std::string& kind) const;
    std::unique_ptr<ActivityComponent> create(const std::string& kind, ContentPage& host) const;
    // Every kind that starts a component, in name order.
    std::vector<std::string> kinds() const;

  private:
    std::map<std::string, Kind> kinds_;
};

}  // namespace textbook
