#pragma once
// The contract between a content page and the one activity component it starts: the component is made
// with its host page, started with the arguments of its activity kind, told when the application goes to
// the background and back (when it offers that), handed a carried-over tool (when it offers that), and
// ended before the page goes.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace textbook {

class ContentPage;

// What `init` receives: the item files of the kinds that take files (one or two), and the item name itself
// (for the kinds that take text).
struct ActivityArgs {
    std::vector<std::string> files;
    std::string item;
};

class ActivityComponent {
  public:
    explicit ActivityComponent(ContentPage& host) : _nowThis(&host) {}
    virtual ~ActivityComponent() = default;
    ActivityComponent(const ActivityComponent&) = delete;
    ActivityComponent& operator=(const ActivityComponent&) = delete;

    virtual void init(const ActivityArgs& args) = 0;
    virtual void exit() = 0;

    // The pause operations, for the components that offer them.
    virtual bool offersPause() const { return false; }
    virtual void stopMusic() {}
    virtual void continueMusic() {}

    // The tool carry-over, for the components that offer it.
    virtual bool offersSpecOne() const { return false; }
    virtual bool offersSpecTwo() const { return false; }
    virtual void specOne() {}
    virtual void specTwo() {}

  protected:
    ContentPage* _nowThis;  // the host page, which outlives its component
};

// Activity kind to component. Each component registers its own row's kind.
class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<ActivityComponent>(ContentPage&)>;
    static ComponentRegistry& global();

    void add(const std::string& kind, Factory f) { factories_[kind] = std::move(f); }
    template <class T>
    void add(const std::string& kind) {
        add(kind, [](ContentPage& host) { return std::make_unique<T>(host); });
    }
    void remove(const std::string& kind) { factories_.erase(kind); }
    // Null when no component of that kind has been built.
    std::unique_ptr<ActivityComponent> create(const std::string& kind, ContentPage& host) const;

  private:
    std::map<std::string, Factory> factories_;
};

}  // namespace textbook
