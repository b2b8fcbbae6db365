/*
 * Cuts names by UTF-8 character and reads digits as numbers. offsetOf() turns a character count
 * into a byte offset that never exceeds the text's size, which keeps the substr() calls built on
 * it in range.
 */
#include "common/NameParts.h"

#include <climits>
#include <cmath>

#include "common/ChildScan.h"
#include "rt/Player.h"

namespace textbook {

namespace {
// The byte offset of the character at `index`, or the text's size when it has fewer characters.
std::size_t offsetOf(std::string_view text, std::size_t index) {
    std::size_t at = 0;
    for (std::size_t seen = 0; at < text.size() && seen < index; ++seen) {
        // Steps over one lead byte, then over its continuation bytes (10xxxxxx): in "é3" index 1
        // gives offset 2.
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return at;
}
}  // namespace

std::string tailAfter(std::string_view name, std::string_view prefix) {
    if (!hasPrefix(name, prefix)) return {};
    return std::string(name.substr(prefix.size()));
}

std::string tailAfter(std::string_view name, std::string_view prefix, std::size_t count) {
    if (!hasPrefix(name, prefix)) return {};
    std::string_view rest = name.substr(prefix.size());
    return std::string(rest.substr(0, offsetOf(rest, count)));
}

std::string charAt(std::string_view name, std::size_t index) {
    const std::size_t from = offsetOf(name, index);
    const std::size_t to = offsetOf(name.substr(from), 1);
    return std::string(name.substr(from, to));
}

int decimalValue(std::string_view text) {
    if (text.empty()) return 0;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
        // Capping after each digit keeps the next multiplication within long long, however many
        // digits follow.
        if (value > INT_MAX) value = INT_MAX;
    }
    return static_cast<int>(value);
}

std::string stampedName(std::string_view prefix) {
    rt::Player* p = rt::Player::current();
    const double ms = p ? p->epochMs() : 0.0;
    // Without a player, or with a time that is not finite and positive, the stamp is 0; converting
    // a non-finite value would be undefined.
    const long long whole = std::isfinite(ms) && ms > 0 ? static_cast<long long>(std::floor(ms)) : 0;
    return std::string(prefix) + std::to_string(whole);
}

}  // namespace textbook
