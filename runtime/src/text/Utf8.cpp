#include "Utf8.h"

namespace rt::text {

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";

// Decodes one well-formed sequence at s[i]; returns its length, or 0 when it is malformed.
std::size_t decode(std::string_view s, std::size_t i, char32_t& cp) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    std::size_t len;
    char32_t min;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool refusedFromUser(char32_t cp) {
    if (cp < 0x20) return cp != '\t' && cp != '\n';
    return cp == 0xFFFE || cp == 0xFFFF;
}

}  // namespace

std::string makeValid(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp;
        std::size_t n = decode(s, i, cp);
        if (n == 0 || cp == 0) {
            out += kReplacement;
            i += n ? n : 1;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    return out;
}

int charCount(std::string_view s) {
    int n = 0;
    for (char c : s)
        if (!isContinuation(c)) ++n;
    return n;
}

std::size_t byteOffset(std::string_view s, int index) {
    std::size_t i = 0;
    for (int k = 0; k < index && i < s.size(); ++k) {
        ++i;
        while (i < s.size() && isContinuation(s[i])) ++i;
    }
    return i;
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
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        std::size_t n = decode(text, i, cp);  // valid by now, so n > 0
        if (cp == '\n' && !multiline)
            out += ' ';
        else if (!refusedFromUser(cp))
            out.append(text, i, n);
        i += n;
    }
    return out;
}

std::string firstChars(std::string_view s, int n) {
    return std::string(s.substr(0, byteOffset(s, n)));
}

}  // namespace rt::text
