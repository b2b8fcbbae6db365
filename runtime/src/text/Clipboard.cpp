/*
 * Holds the clipboard text in process memory until a getter and setter are installed, which then
 * take every read and write.
 */
#include "rt/Clipboard.h"

namespace rt {

namespace {
struct Backend {
    std::string memory;
    Clipboard::Getter get;
    Clipboard::Setter set;
};
Backend& backend() {
    static Backend b;
    return b;
}
}  // namespace

std::string Clipboard::text() {
    auto& b = backend();
    return b.get ? b.get() : b.memory;
}

void Clipboard::setText(const std::string& utf8) {
    auto& b = backend();
    if (b.set)
        b.set(utf8);
    else
        b.memory = utf8;
}

void Clipboard::setBackend(Getter get, Setter set) {
    auto& b = backend();
    // Half a backend counts as none, so reads and writes can't go to different places.
    if (get && set) {
        b.get = std::move(get);
        b.set = std::move(set);
    } else {
        b.get = nullptr;
        b.set = nullptr;
    }
}

}  // namespace rt
