#include "shell/TeachingRecord.h"

#include "rt/Files.h"
#include "rt/Trace.h"
#include "rt/Xml.h"

namespace textbook {

namespace {

void replaceAll(std::string& s, std::string_view from, std::string_view to) {
    std::size_t at = 0;
    while ((at = s.find(from, at)) != std::string::npos) {
        s.replace(at, from.size(), to);
        at += to.size();
    }
}

// XML 1.0 cannot hold C0 controls other than TAB, LF and CR, nor U+FFFE and U+FFFF; a file holding one
// would not parse again and every tab would be lost with it. Invalid UTF-8 is dropped for the same reason.
std::string keepXmlChars(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            ++i;
            continue;
        }
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (std::size_t k = 1; k < n; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok) {
            ++i;
            continue;
        }
        bool xmlChar = cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
                       (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
        if (cp >= kShortest[n] && xmlChar) out.append(s.substr(i, n));
        i += n;
    }
    return out;
}

// Replaces every "%xx%" whose letters match `code` in any case.
void unescapeOne(std::string& s, const char* code, char to) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        if (i + 4 <= s.size() && s[i] == '%' && s[i + 3] == '%' && (s[i + 1] | 0x20) == code[0] &&
            (s[i + 2] | 0x20) == code[1]) {
            out += to;
            i += 4;
        } else {
            out += s[i++];
        }
    }
    s = std::move(out);
}

// The three escapes that the reading undoes (the entity references are undone by the XML parser).
std::string plainEscaped(std::string s) {
    replaceAll(s, "\n", "%aa%");
    replaceAll(s, "<", "%bb%");
    replaceAll(s, ">", "%cc%");
    return s;
}

std::string trimmed(const std::string& s) {
    const char* blank = " \t\r\n";
    std::size_t b = s.find_first_not_of(blank);
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(blank) - b + 1);
}

}  // namespace

std::optional<std::string> TeachingRecord::fileFor(const std::string& bookId) {
    std::string dir = rt::Files::documentsDirectory();
    if (dir.empty() || bookId.empty() || bookId.find('/') != std::string::npos) return std::nullopt;
    return rt::Files::join(dir, bookId + ".xml");
}

std::string TeachingRecord::escapeNote(std::string_view s, bool percent) {
    std::string out = keepXmlChars(s);
    if (percent) replaceAll(out, "%", "%dd%");
    replaceAll(out, "\n", "%aa%");
    replaceAll(out, "<", "%bb%");
    replaceAll(out, ">", "%cc%");
    replaceAll(out, "&", "&amp;");
    return out;
}

std::string TeachingRecord::escapeTitle(std::string_view s, bool percent) {
    std::string out = escapeNote(s, percent);
    replaceAll(out, "\"", "&quot;");
    return out;
}

std::string TeachingRecord::unescape(std::string_view s) {
    std::string out(s);
    unescapeOne(out, "aa", '\n');
    unescapeOne(out, "bb", '<');
    unescapeOne(out, "cc", '>');
    return out;
}

std::string TeachingRecord::unescapeAll(std::string_view s) {
    static constexpr std::pair<const char*, char> kCodes[] = {
        {"aa", '\n'}, {"bb", '<'}, {"cc", '>'}, {"dd", '%'}};
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        bool matched = false;
        if (i + 4 <= s.size() && s[i] == '%' && s[i + 3] == '%')
            for (const auto& [code, to] : kCodes)
                if ((s[i + 1] | 0x20) == code[0] && (s[i + 2] | 0x20) == code[1]) {
                    out += to;
                    i += 4;
                    matched = true;
                    break;
                }
        if (!matched) out += s[i++];
    }
    return out;
}

std::string TeachingRecord::getSaveAryXmlStr(const std::vector<Escaped>& records, const std::string& rootName,
                                             const std::string& comment) {
    std::string out;
    if (!comment.empty()) out += "\n\t<!-- " + comment + " -->";
    out += "\n\t<" + rootName + ">";
    for (const auto& r : records) {
        out += "\n\t\t<sub1 name=\"" + (r.fields.empty() ? std::string() : r.fields[0]) + "\"";
        if (r.percentEscaped) out += " " + std::string(kPercentAttribute) + "=\"%dd%\"";
        out += ">";
        for (std::size_t i = 1; i < r.fields.size(); ++i) out += r.fields[i];
        out += "\n</sub1>";
    }
    out += "\n\t</" + rootName + ">";
    return out;
}

std::string TeachingRecord::text(const std::vector<std::vector<std::string>>& records) {
    std::vector<Escaped> escaped;
    escaped.reserve(records.size());
    for (const auto& fields : records) {
        // Text that holds an escape of its own, or makes one next to an escaped character ("%a" before a
        // line feed), would come back changed; such a record escapes "%" as well and says so.
        Escaped e;
        for (const auto& f : fields) {
            std::string kept = keepXmlChars(f);
            if (unescape(plainEscaped(kept)) != kept) e.percentEscaped = true;
        }
        for (std::size_t i = 0; i < fields.size(); ++i)
            e.fields.push_back(i == 0 ? escapeTitle(fields[i], e.percentEscaped)
                                      : escapeNote(fields[i], e.percentEscaped));
        escaped.push_back(std::move(e));
    }
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" +
           getSaveAryXmlStr(escaped, "recordText", "教學紀錄");
}

std::optional<std::vector<TeachingRecord::Record>> TeachingRecord::parse(std::string_view text) {
    // The reader refuses any DOCTYPE and knows only the predefined entities: nothing in the file can
    // make it expand or fetch anything.
    auto root = rt::parseXml(text);
    if (!root) return std::nullopt;
    std::vector<Record> records;
    for (const rt::XmlElement* sub : root->childrenNamed("sub1")) {
        Record r;
        bool percent = sub->attribute(kPercentAttribute) == "%dd%";
        auto undo = percent ? &TeachingRecord::unescapeAll : &TeachingRecord::unescape;
        r.title = undo(sub->attribute("name").value_or(""));
        r.note = undo(trimmed(sub->text));
        records.push_back(std::move(r));
    }
    return records;
}

TeachingRecord::Reading TeachingRecord::read(const std::string& path) {
    Reading r;
    r.exists = rt::Files::exists(path);
    if (!r.exists) return r;
    std::string error;
    auto bytes = rt::Files::readBytes(path, &error);
    if (!bytes) {
        rt::trace("teaching record unreadable: " + error);
        return r;
    }
    if (bytes->empty()) return r;
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (auto records = parse(text); records && !records->empty()) {
        r.records = std::move(*records);
        return r;
    }
    // Whatever this file holds, the next close would replace it: keep it whole beside itself first.
    r.setAside = rt::Files::writeTextAtomic(path + kSetAsideSuffix, text, &error);
    if (!r.setAside) rt::trace("teaching record not set aside: " + error);
    return r;
}

bool TeachingRecord::write(const std::string& path, const std::vector<std::vector<std::string>>& records) {
    std::string error;
    if (rt::Files::writeTextAtomic(path, text(records), &error)) return true;
    rt::trace("teaching record not written: " + error);
    return false;
}

}  // namespace textbook
