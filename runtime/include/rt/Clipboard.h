#pragma once
// The clipboard that text fields copy to and paste from. An in-memory one by default (tests); the desktop
// host installs one backed by the system clipboard.
#include <functional>
#include <string>

namespace rt {

class Clipboard {
  public:
    using Getter = std::function<std::string()>;
    using Setter = std::function<void(const std::string&)>;

    static std::string text();
    static void setText(const std::string& utf8);

    // Routes text() and setText() to the given functions; empty functions bring back the in-memory one.
    static void setBackend(Getter get, Setter set);
};

}  // namespace rt
