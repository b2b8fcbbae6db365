#pragma once
// A domain is what one loaded movie owns: every listener, timer, tween, frame hook, drag, sound channel and
// video stream that its code registers. Unloading the domain ends all of them, so nothing can call into an
// unloaded page. Code runs "in" a domain: the runtime enters the registrant's domain whenever it calls back.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace rt {

class Domain : public std::enable_shared_from_this<Domain> {
  public:
    static std::shared_ptr<Domain> create(std::string name);
    ~Domain();

    const std::string& name() const { return name_; }
    bool alive() const { return alive_; }

    // Ends the domain: runs its unload callbacks once, newest first. Registrations check alive() and lapse.
    void unload();

    // A callback run when the domain unloads (e.g. stop a channel). Returns an id for forget().
    std::uint64_t onUnload(std::function<void()> fn);
    void forget(std::uint64_t id);

    // The domain whose code is running now; null is the shell's own domain, which lives as long as the
    // player.
    static const std::shared_ptr<Domain>& current();

    // True when `d` is null (the shell's domain) or still loaded.
    static bool isAlive(const std::shared_ptr<Domain>& d) { return !d || d->alive_; }

  private:
    explicit Domain(std::string name) : name_(std::move(name)) {}
    std::string name_;
    bool alive_ = true;
    std::uint64_t nextId_ = 1;
    std::map<std::uint64_t, std::function<void()>> cleanups_;
};

// Runs the enclosed code in a domain (restores the previous one on exit).
class DomainScope {
  public:
    explicit DomainScope(std::shared_ptr<Domain> d);
    ~DomainScope();
    DomainScope(const DomainScope&) = delete;
    DomainScope& operator=(const DomainScope&) = delete;

  private:
    std::shared_ptr<Domain> previous_;
};

}  // namespace rt
