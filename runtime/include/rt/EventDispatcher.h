#pragma once
// Listener registries with handles. A registration remembers the domain whose code made it, lapses when that
// domain unloads, and may be tied to an owner that it never keeps alive.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "rt/Event.h"

namespace rt {

class Domain;

// Identifies a handler so that adding the same (object, type, key) twice changes nothing.
// Typical key: {this, tag} for a member handler. A default (empty) key makes every add a new registration.
struct HandlerKey {
    const void* owner = nullptr;
    std::uintptr_t tag = 0;
    bool isSet() const { return owner != nullptr || tag != 0; }
    bool operator==(const HandlerKey&) const = default;
};

using Handler = std::function<void(Event&)>;

namespace detail {
struct ListenerEntry;
struct ListenerTable;
}  // namespace detail

// A handle to one registration. Copyable; remove() is idempotent and safe after the dispatcher is gone.
class Listener {
  public:
    Listener() = default;
    void remove();
    bool active() const;

  private:
    friend class EventDispatcher;
    std::weak_ptr<detail::ListenerEntry> entry_;
    std::weak_ptr<detail::ListenerTable> table_;
};

// A bag of registrations dropped together (a component's exit), and on destruction.
class Connections {
  public:
    Connections() = default;
    ~Connections() { clear(); }
    Connections(const Connections&) = delete;
    Connections& operator=(const Connections&) = delete;
    Connections& operator+=(Listener l) {
        items_.push_back(std::move(l));
        return *this;
    }
    void clear();
    std::size_t size() const { return items_.size(); }

  private:
    std::vector<Listener> items_;
};

class EventDispatcher {
  public:
    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    Listener addEventListener(const std::string& type, Handler handler, HandlerKey key = {});
    // The registration lapses once `owner` has expired; it never keeps the owner alive.
    Listener addEventListener(const std::string& type, std::weak_ptr<const void> owner, Handler handler,
                              HandlerKey key = {});
    void removeEventListener(const std::string& type, HandlerKey key);
    bool hasEventListener(const std::string& type) const;

    // Delivers to this object (and, for bubbling events of display objects, to its ancestors up to the
    // stage). Returns false when a listener stopped propagation.
    bool dispatchEvent(Event& e);
    // The same, and to each of `alsoTo` with those of its ancestors that this object's route does not
    // reach, ahead of the ancestors that several routes share: each node hears the event once, the target
    // stays this object.
    bool dispatchEvent(Event& e, std::span<EventDispatcher* const> alsoTo);

  protected:
    // Adds the dispatch route after this object (ancestors), keeping each node alive for the dispatch.
    virtual void appendBubbleRoute(std::vector<std::shared_ptr<EventDispatcher>>&) {}
    // A keep-alive reference to this object for the length of a dispatch, when it is shared-owned.
    virtual std::shared_ptr<EventDispatcher> selfReference() { return nullptr; }
    // Called after a listener of `type` was added (enter-frame registration of display objects).
    virtual void listenerAdded(const std::string&) {}

  private:
    friend class Listener;
    using Route = std::vector<std::shared_ptr<EventDispatcher>>;
    // This object and, for a bubbling event, its ancestors; each held for the dispatch. A node that is not
    // shared-owned is held by nobody.
    Route routeOf(const Event& e);
    void deliver(Event& e);
    std::shared_ptr<detail::ListenerTable> table_;
};

}  // namespace rt
