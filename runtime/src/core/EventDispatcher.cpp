/*
 * Stores listeners by event type and carries an event along a route of nodes. The table is shared:
 * handles point to it weakly, and a delivery holds it while handlers run. Removal marks an entry
 * as well as erasing it, so a delivery working from its own copy of the list skips what was
 * removed meanwhile. dispatchEvent builds the route, merges in those of any extra dispatchers, and
 * calls deliver on one node after another until the event is stopped.
 */
#include "rt/EventDispatcher.h"

#include <algorithm>

#include "rt/DisplayObject.h"
#include "rt/Domain.h"
#include "rt/Trace.h"

namespace rt {

namespace detail {
struct ListenerEntry {
    std::string type;
    HandlerKey key;
    Handler handler;
    std::shared_ptr<Domain> domain;
    std::weak_ptr<const void> owner;
    bool hasOwner = false;
    bool removed = false;

    // An empty weak_ptr also reports expired, so hasOwner is needed to tell an entry that never
    // had an owner from one whose owner has died.
    bool lapsed() const { return removed || !Domain::isAlive(domain) || (hasOwner && owner.expired()); }
};
struct ListenerTable {
    std::unordered_map<std::string, std::vector<std::shared_ptr<ListenerEntry>>> byType;

    void erase(const std::shared_ptr<ListenerEntry>& e) {
        auto it = byType.find(e->type);
        if (it == byType.end()) return;
        auto& v = it->second;
        v.erase(std::remove(v.begin(), v.end(), e), v.end());
        if (v.empty()) byType.erase(it);
    }
    void purgeLapsed(const std::string& type) {
        auto it = byType.find(type);
        if (it == byType.end()) return;
        auto& v = it->second;
        v.erase(std::remove_if(v.begin(), v.end(), [](const auto& e) { return e->lapsed(); }), v.end());
        if (v.empty()) byType.erase(it);
    }
};
}  // namespace detail

DisplayObject* Event::targetObject() const {
    return dynamic_cast<DisplayObject*>(target_);
}
DisplayObject* Event::currentObject() const {
    return dynamic_cast<DisplayObject*>(currentTarget_);
}

void Listener::remove() {
    auto e = entry_.lock();
    if (!e) return;
    // A delivery in progress has its own copy of the list, so this mark, not the erase, is what
    // keeps a waiting handler from running.
    e->removed = true;
    if (auto t = table_.lock()) t->erase(e);
    entry_.reset();
}

bool Listener::active() const {
    auto e = entry_.lock();
    return e && !e->lapsed() && !table_.expired();
}

void Connections::clear() {
    // The list is emptied before the first removal because freeing a handler can destroy captured
    // objects that reach back into this one.
    auto items = std::move(items_);
    items_.clear();
    for (auto& l : items) l.remove();
}

EventDispatcher::EventDispatcher() : table_(std::make_shared<detail::ListenerTable>()) {}
EventDispatcher::~EventDispatcher() = default;

Listener EventDispatcher::addEventListener(const std::string& type, Handler handler, HandlerKey key) {
    return addEventListener(type, std::weak_ptr<const void>(), std::move(handler), key);
}

Listener EventDispatcher::addEventListener(const std::string& type, std::weak_ptr<const void> owner,
                                           Handler handler, HandlerKey key) {
    // This has to come before the reference below is taken: purging erases a type whose list ends
    // up empty, which would leave the reference dangling.
    table_->purgeLapsed(type);
    auto& list = table_->byType[type];
    Listener handle;
    handle.table_ = table_;
    if (key.isSet()) {
        for (auto& e : list) {
            // A live entry with the same key wins: the new handler is dropped, the handle refers
            // to the existing entry, and listenerAdded is not called.
            if (e->key == key && !e->lapsed()) {
                handle.entry_ = e;
                return handle;
            }
        }
    }
    auto e = std::make_shared<detail::ListenerEntry>();
    e->type = type;
    e->key = key;
    e->handler = std::move(handler);
    e->domain = Domain::current();
    // Ownership order tells an expired owner from none at all, since a weak_ptr that once had an
    // owner differs from an empty one even after expiry. An owner already dead here gives an entry
    // that has lapsed from the start.
    e->hasOwner = !owner.expired() || owner.owner_before(std::weak_ptr<const void>()) ||
                  std::weak_ptr<const void>().owner_before(owner);
    e->owner = std::move(owner);
    list.push_back(e);
    handle.entry_ = e;
    listenerAdded(type);
    return handle;
}

void EventDispatcher::removeEventListener(const std::string& type, HandlerKey key) {
    auto it = table_->byType.find(type);
    if (it == table_->byType.end()) return;
    for (auto& e : it->second)
        if (e->key == key) e->removed = true;
    table_->purgeLapsed(type);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto it = table_->byType.find(type);
    if (it == table_->byType.end()) return false;
    for (auto& e : it->second)
        if (!e->lapsed()) return true;
    return false;
}

void EventDispatcher::deliver(Event& e) {
    auto it = table_->byType.find(e.type());
    if (it == table_->byType.end()) return;
    // The list as it stands when the event reaches this node; later removals are still honoured.
    auto snapshot = it->second;
    auto table = table_;  // the node stays alive through its own callbacks
    bool sawLapsed = false;
    for (auto& entry : snapshot) {
        // Tested just before each call, as an earlier handler may have removed this entry or
        // unloaded its domain.
        if (entry->lapsed()) {
            sawLapsed = true;
            continue;
        }
        e.currentTarget_ = this;
        DomainScope scope(entry->domain);
        auto keepHandler =
            entry->handler;  // the entry may be removed (and its handler freed) inside the call
        runGuarded([&] { return "a listener for \"" + e.type() + "\""; }, [&] { keepHandler(e); });
        // This flag cuts off the rest of this node's list; stopped_ is looked at between nodes, in
        // dispatchEvent.
        if (e.stoppedNow_) break;
    }
    if (sawLapsed) table->purgeLapsed(e.type());
}

EventDispatcher::Route EventDispatcher::routeOf(const Event& e) {
    // Element 0 is this node itself, which nodesOf takes as a raw pointer instead; the bubbling
    // nodes follow from index 1.
    Route route{selfReference()};
    if (e.bubbles()) appendBubbleRoute(route);
    return route;
}

bool EventDispatcher::dispatchEvent(Event& e) {
    return dispatchEvent(e, {});
}

namespace {
// Each node once: first the nodes that one route alone reaches, route by route and each from its start,
// then the ones that several share (the common ancestors), in the order of the first route that has them.
std::vector<EventDispatcher*> joined(const std::vector<std::vector<EventDispatcher*>>& routes) {
    auto on = [](const std::vector<EventDispatcher*>& route, const EventDispatcher* node) {
        return std::find(route.begin(), route.end(), node) != route.end();
    };
    auto routesThrough = [&](const EventDispatcher* node) {
        return std::count_if(routes.begin(), routes.end(), [&](const auto& r) { return on(r, node); });
    };
    // Routes A, P, S and B, P, S give A and B in the first pass, then P and S in the second.
    std::vector<EventDispatcher*> out;
    for (const auto& r : routes)
        for (auto* node : r)
            if (routesThrough(node) == 1) out.push_back(node);
    for (const auto& r : routes)
        for (auto* node : r)
            if (!on(out, node)) out.push_back(node);
    return out;
}

std::vector<EventDispatcher*> nodesOf(EventDispatcher* first,
                                      const std::vector<std::shared_ptr<EventDispatcher>>& route) {
    std::vector<EventDispatcher*> nodes{first};
    for (std::size_t i = 1; i < route.size(); ++i) nodes.push_back(route[i].get());
    return nodes;
}
}  // namespace

bool EventDispatcher::dispatchEvent(Event& e, std::span<EventDispatcher* const> alsoTo) {
    const Route route = routeOf(e);  // every node stays alive through the dispatch
    std::vector<EventDispatcher*> order = nodesOf(this, route);
    std::vector<Route> others;
    if (!alsoTo.empty()) {
        std::vector<std::vector<EventDispatcher*>> routes{order};
        for (EventDispatcher* other : alsoTo) {
            if (!other || other == this) continue;
            // The shared references behind the raw pointers in routes live here, so this vector
            // has to outlast the delivery loop.
            others.push_back(other->routeOf(e));
            routes.push_back(nodesOf(other, others.back()));
        }
        order = joined(routes);
    }
    e.target_ = this;
    e.stopped_ = e.stoppedNow_ = false;
    for (auto* node : order) {
        node->deliver(e);
        if (e.stopped_) break;
    }
    e.currentTarget_ = nullptr;
    return !e.stopped_;
}

}  // namespace rt
