#pragma once
// Classes compiled into the system that movies name: document classes and class-bound library symbols.
// A movie that names a class nobody registered fails to load.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace rt {

class MovieClip;

class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<MovieClip>()>;

    // The registry every loader uses.
    static ClassRegistry& global();

    void add(const std::string& name, Factory factory);
    template <class T>
    void add(const std::string& name) {
        add(name, [] { return std::make_shared<T>(); });
    }
    bool has(const std::string& name) const { return factories_.count(name) > 0; }
    // A new, empty instance (its timeline is given by the loader); null for an unknown name.
    std::shared_ptr<MovieClip> create(const std::string& name) const;
    void remove(const std::string& name) { factories_.erase(name); }

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace rt
