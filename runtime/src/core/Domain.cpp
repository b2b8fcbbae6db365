/*
 * Tracks which domain is current on each thread and runs a domain's registered cleanups once, at
 * unload. DomainScope puts a domain in place and restores the previous one when destroyed, so
 * nested scopes unwind in order.
 */
#include "rt/Domain.h"

#include <vector>

namespace rt {

namespace {
thread_local std::shared_ptr<Domain> currentDomain;
}

std::shared_ptr<Domain> Domain::create(std::string name) {
    return std::shared_ptr<Domain>(new Domain(std::move(name)));
}

Domain::~Domain() = default;

void Domain::unload() {
    if (!alive_) return;
    alive_ = false;
    // Cleanups may register or forget others; take them out first and run newest first.
    std::vector<std::function<void()>> fns;
    for (auto it = cleanups_.rbegin(); it != cleanups_.rend(); ++it) fns.push_back(std::move(it->second));
    cleanups_.clear();
    for (auto& fn : fns)
        if (fn) fn();
}

std::uint64_t Domain::onUnload(std::function<void()> fn) {
    // Too late to register: the cleanup runs at once, inside this call, and nothing is stored for
    // forget to erase.
    if (!alive_) {
        if (fn) fn();
        return 0;
    }
    std::uint64_t id = nextId_++;
    cleanups_.emplace(id, std::move(fn));
    return id;
}

void Domain::forget(std::uint64_t id) {
    cleanups_.erase(id);
}

const std::shared_ptr<Domain>& Domain::current() {
    return currentDomain;
}

DomainScope::DomainScope(std::shared_ptr<Domain> d) : previous_(std::move(currentDomain)) {
    currentDomain = std::move(d);
}
DomainScope::~DomainScope() {
    currentDomain = std::move(previous_);
}

}  // namespace rt
