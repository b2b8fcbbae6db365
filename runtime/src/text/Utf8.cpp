#include "Utf8.h"

#include <glib.h>

namespace rt::text {

namespace {

bool refusedFromUser(gunichar cp) {
    if (cp < 0x20) return cp != '\t' && cp != '\n';
    return cp == 0xFFFE || cp == 0xFFFF;
}

}  // namespace

std::string makeValid(std::string_view s) {
    // GLib replaces each byte that starts no well-formed sequence (overlong forms, surrogates and NUL
    // included) by U+FFFD and keeps the rest as it stands.
    if (s.empty()) return {};
    gchar* valid = g_utf8_make_valid(s.data(), static_cast<gssize>(s.size()));
    std::string out(valid);
    g_free(valid);
    return out;
}

int charCount(std::string_view s) {
    return s.empty() ? 0 : static_cast<int>(g_utf8_strlen(s.data(), static_cast<gssize>(s.size())));
}

std::size_t byteOffset(std::string_view s, int index) {
    // Walks `index` characters only, never the rest of the text: callers step through long texts.
    if (s.empty()) return 0;
    const char* end = s.data() + s.size();
    const char* p = s.data();
    for (int k = 0; k < index && p; ++k) p = g_utf8_find_next_char(p, end);
    return p ? static_cast<std::size_t>(p - s.data()) : s.size();
}

std::string normalizeLineBreaks(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            out += '\n';
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string filterUserText(std::string_view s, bool multiline) {
    std::string text = normalizeLineBreaks(makeValid(s));
    if (!multiline)
        while (!text.empty() && text.back() == '\n') text.pop_back();
    std::string out;
    out.reserve(text.size());
    const char* end = text.data() + text.size();
    for (const char* p = text.data(); p < end;) {  // valid by now, and free of NUL
        const char* next = g_utf8_next_char(p);
        gunichar cp = g_utf8_get_char(p);
        if (cp == '\n' && !multiline)
            out += ' ';
        else if (!refusedFromUser(cp))
            out.append(p, next);
        p = next;
    }
    return out;
}

std::string firstChars(std::string_view s, int n) {
    return std::string(s.substr(0, byteOffset(s, n)));
}

}  // namespace rt::text
