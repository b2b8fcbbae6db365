#include "shell/TeachingRecord.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "rt/Files.h"
#include "rt/Trace.h"
#include "rt/Xml.h"

namespace textbook {

namespace {

// The pieces of the file around the records, and around each record's title and note.
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
constexpr std::string_view kCommentStart = "\n\t<!-- ", kCommentEnd = " -->";
constexpr std::string_view kRootStart = "\n\t<", kRootEnd = "\n\t</", kTagEnd = ">";
constexpr std::string_view kRecordStart = "\n\t\t<sub1 name=\"", kTitleEnd = "\"",
                           kPercentMark = " percent=\"%dd%\"", kRecordEnd = "\n</sub1>";
constexpr std::string_view kRootName = "recordText", kComment = "教學紀錄";

static_assert(TeachingRecord::kFileFrame == kDeclaration.size() + kCommentStart.size() + kComment.size() +
                                                kCommentEnd.size() + kRootStart.size() + kRootEnd.size() +
                                                2 * (kRootName.size() + kTagEnd.size()));
static_assert(TeachingRecord::kRecordFrame == kRecordStart.size() + kTitleEnd.size() + kPercentMark.size() +
                                                  kTagEnd.size() + kRecordEnd.size());
static_assert(TeachingRecord::kMaxTabs + 1 == rt::XmlLimits{}.maxElements,
              "every tab the whiteboard holds is one the XML reader takes");

// In one pass: replacing in place moves the rest of the text for every match, the square of a long note.
void replaceAll(std::string& s, std::string_view from, std::string_view to) {
    std::size_t at = s.find(from);
    if (at == std::string::npos) return;
    std::string out;
    out.reserve(s.size());
    std::size_t done = 0;
    for (; at != std::string::npos; at = s.find(from, done)) {
        out.append(s, done, at - done).append(to);
        done = at + from.size();
    }
    out.append(s, done, std::string::npos);
    s = std::move(out);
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

// Every "%xx%" whose letters match `code` in any case replaced, from the left.
std::string unescapeOne(std::string_view s, const char* code, char to) {
    std::string out;
    out.reserve(s.size());
    std::size_t done = 0;
    for (std::size_t at = s.find('%'); at != std::string_view::npos; at = s.find('%', at)) {
        if (at + 4 <= s.size() && s[at + 3] == '%' && (s[at + 1] | 0x20) == code[0] &&
            (s[at + 2] | 0x20) == code[1]) {
            out.append(s.substr(done, at - done)) += to;
            done = at += 4;
        } else {
            ++at;
        }
    }
    out.append(s.substr(done));
    return out;
}

// The three escapes that the reading undoes (the entity references are undone by the XML parser).
std::string plainEscaped(std::string s) {
    replaceAll(s, "\n", "%aa%");
    replaceAll(s, "<", "%bb%");
    replaceAll(s, ">", "%cc%");
    return s;
}

std::string_view trimmed(std::string_view s) {
    const char* blank = " \t\r\n";
    std::size_t b = s.find_first_not_of(blank);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(blank) - b + 1);
}

}  // namespace

std::optional<std::string> TeachingRecord::fileFor(const std::string& bookId) {
    std::string dir = rt::Files::documentsDirectory();
    if (dir.empty() || bookId.empty() || bookId.find('/') != std::string::npos) return std::nullopt;
    return rt::Files::join(dir, bookId + ".xml");
}

std::optional<std::string> TeachingRecord::recoveryFileFor(const std::string& bookId) {
    std::string dir = rt::Files::dataDirectory();
    if (dir.empty() || bookId.empty() || bookId.find('/') != std::string::npos) return std::nullopt;
    return rt::Files::join(dir, std::string(kRecoveryFolder) + "/" + bookId + ".xml");
}

std::string TeachingRecord::escapeNote(std::string_view s, bool percent) {
    std::string out = keepXmlChars(s);
    if (percent) replaceAll(out, "%", "%dd%");
    replaceAll(out, "\n", "%aa%");
    replaceAll(out, "<", "%bb%");
    replaceAll(out, ">", "%cc%");
    replaceAll(out, "&", "&amp;");
    // An XML reader turns a carriage return written as it is into a line feed: as a character reference
    // it reads back as itself.
    replaceAll(out, "\r", "&#13;");
    return out;
}

std::string TeachingRecord::escapeTitle(std::string_view s, bool percent) {
    std::string out = escapeNote(s, percent);
    replaceAll(out, "\"", "&quot;");
    // In an attribute a tab written as it is reads back as a blank.
    replaceAll(out, "\t", "&#9;");
    return out;
}

std::string TeachingRecord::unescape(std::string_view s) {
    if (s.find('%') == std::string_view::npos) return std::string(s);
    std::string out = unescapeOne(s, "aa", '\n');
    out = unescapeOne(out, "bb", '<');
    return unescapeOne(out, "cc", '>');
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

namespace {

void appendRecord(std::string& out, const TeachingRecord::Escaped& r) {
    out.append(kRecordStart).append(r.fields.empty() ? std::string_view() : r.fields[0]).append(kTitleEnd);
    if (r.percentEscaped) out.append(kPercentMark);
    out.append(kTagEnd);
    for (std::size_t i = 1; i < r.fields.size(); ++i) out += r.fields[i];
    out.append(kRecordEnd);
}

void appendRootStart(std::string& out, std::string_view rootName, std::string_view comment) {
    if (!comment.empty()) out.append(kCommentStart).append(comment).append(kCommentEnd);
    out.append(kRootStart).append(rootName).append(kTagEnd);
}

void appendRootEnd(std::string& out, std::string_view rootName) {
    out.append(kRootEnd).append(rootName).append(kTagEnd);
}

}  // namespace

std::string TeachingRecord::getSaveAryXmlStr(const std::vector<Escaped>& records, const std::string& rootName,
                                             const std::string& comment) {
    std::string out;
    appendRootStart(out, rootName, comment);
    for (const auto& r : records) appendRecord(out, r);
    appendRootEnd(out, rootName);
    return out;
}

std::string TeachingRecord::text(const std::vector<std::vector<std::string>>& records) {
    // Each record is escaped and written in turn into one string, reserved for the most it can take: a
    // record of a hundred megabytes is held once, not three times.
    std::string out;
    out.reserve(maxFileBytes(records.size(), textBytes(records)));
    out.append(kDeclaration);
    appendRootStart(out, kRootName, kComment);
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
        appendRecord(out, e);
    }
    appendRootEnd(out, kRootName);
    return out;
}

std::size_t TeachingRecord::textBytes(const std::vector<std::vector<std::string>>& records) {
    std::size_t bytes = 0;
    for (const auto& fields : records)
        for (const auto& f : fields) bytes += f.size();
    return bytes;
}

namespace {

// A record file's text, read a piece at a time: hands each piece to `take` in turn, false when the text
// cannot be read whole (error then says why).
using Pieces = std::function<bool(const std::function<bool(std::string_view)>& take, std::string* error)>;

// The root element of a record file's text, read as TeachingRecord::parse says, with no more of the text
// held than a piece of it besides the tree.
std::optional<rt::XmlElement> rootOf(const Pieces& pieces, std::size_t size, std::string* error,
                                     bool* mended) {
    // The reader refuses any DOCTYPE and knows only the predefined entities: nothing in the file can
    // make it expand or fetch anything.
    constexpr std::size_t kMax = TeachingRecord::kMaxBytes;
    std::size_t read = 0;
    rt::XmlReader reader({.maxBytes = kMax}, size);
    const bool whole = pieces(
        [&](std::string_view piece) {
            read += piece.size();
            return reader.add(piece);
        },
        error);
    if (!whole) return std::nullopt;
    auto root = reader.finish(error);
    if (!root && read <= kMax) {
        // One damaged byte would cost every tab: the rest of the record is read as it stands. A mended
        // text is at most three times as long (U+FFFD for a byte).
        rt::Utf8Mender mender;
        rt::XmlReader again({.maxBytes = 3 * kMax}, size);
        const bool readAgain =
            pieces([&](std::string_view piece) { return again.add(mender.mend(piece)); }, nullptr);
        if (readAgain && again.add(mender.finish()) && mender.changed()) {
            root = again.finish();
            if (root && mended) *mended = true;
        }
    }
    return root;
}

// A text held whole, as pieces.
Pieces piecesOf(std::string_view text) {
    return [text](const std::function<bool(std::string_view)>& take, std::string*) {
        take(text);
        return true;
    };
}

// The records of a record file's root element; each element's text goes as its note is taken.
std::vector<TeachingRecord::Record> recordsOf(rt::XmlElement& root) {
    std::vector<TeachingRecord::Record> records;
    for (rt::XmlElement& sub : root.children) {
        if (sub.name != "sub1") continue;
        TeachingRecord::Record r;
        bool percent = sub.attribute(TeachingRecord::kPercentAttribute) == "%dd%";
        auto undo = percent ? &TeachingRecord::unescapeAll : &TeachingRecord::unescape;
        r.title = undo(sub.attribute("name").value_or(""));
        r.note = undo(trimmed(sub.text));
        std::string().swap(sub.text);
        records.push_back(std::move(r));
    }
    return records;
}

}  // namespace

std::optional<std::vector<TeachingRecord::Record>> TeachingRecord::parse(std::string_view text,
                                                                         std::string* error, bool* mended) {
    auto root = rootOf(piecesOf(text), text.size(), error, mended);
    if (!root) return std::nullopt;
    return recordsOf(*root);
}

namespace {

// What a file holds for the reader.
struct Content {
    enum class Kind { Missing, Empty, Records, Unusable } kind = Kind::Missing;
    std::vector<TeachingRecord::Record> records;
    std::string why;  // for Unusable, and for records read from a mended text
    // The records were read from a mended text: the file holds more than they give back.
    bool mended = false;
};

Content contentOf(const std::string& path) {
    Content c;
    if (!rt::Files::exists(path)) return c;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > TeachingRecord::kMaxBytes) {
        c.kind = Content::Kind::Unusable;
        c.why = "it holds " + std::to_string(size) + " bytes, more than the " +
                std::to_string(TeachingRecord::kMaxBytes) + " the whiteboard opens";
        return c;
    }
    // A record of a hundred megabytes is read a piece at a time: it is held once, as its tree.
    bool empty = true, readable = true;
    std::string xmlError;
    const Pieces pieces = [&](const std::function<bool(std::string_view)>& take, std::string* error) {
        std::string readError;
        readable = rt::Files::readPieces(
            path,
            [&](std::string_view piece) {
                empty = empty && piece.empty();
                return take(piece);
            },
            &readError);
        if (!readable && error) *error = readError;
        return readable;
    };
    auto root = rootOf(pieces, ec ? 0 : size, &xmlError, &c.mended);
    if (!readable) {
        c.kind = Content::Kind::Unusable;
        c.mended = false;
        c.why = "it cannot be read: " + xmlError;
        return c;
    }
    if (empty) {
        c.kind = Content::Kind::Empty;
        c.mended = false;
        return c;
    }
    std::optional<std::vector<TeachingRecord::Record>> records;
    if (root) records = recordsOf(*root);
    root.reset();
    std::size_t held = 0;
    if (records)
        for (const auto& r : *records) held += r.title.size() + r.note.size();
    if (held > TeachingRecord::kMaxTextBytes) {
        // No save made it, and the whiteboard could not take it back whole.
        c.kind = Content::Kind::Unusable;
        c.mended = false;
        c.why = "its titles and notes hold " + std::to_string(held) + " bytes, more than the " +
                std::to_string(TeachingRecord::kMaxTextBytes) + " the whiteboard holds";
        return c;
    }
    if (records && !records->empty()) {
        c.kind = Content::Kind::Records;
        c.records = std::move(*records);
        if (c.mended) c.why = "it holds bytes that are not UTF-8, or NULs (" + xmlError + ")";
        return c;
    }
    c.kind = Content::Kind::Unusable;
    c.mended = false;
    c.why = records ? "it holds no records" : "it is not well-formed XML: " + xmlError;
    return c;
}

// Moves the record to the first side name not taken; an empty result when it could not be moved.
std::string setAside(const std::string& path) {
    std::string error = "every side name is taken";
    for (int n = 1; n <= 99; ++n) {
        std::string side = path + TeachingRecord::kSetAsideSuffix + (n == 1 ? "" : std::to_string(n));
        if (rt::Files::exists(side)) continue;
        if (rt::Files::moveAside(path, side, &error)) return side;
        if (rt::Files::exists(side)) continue;  // taken meanwhile
        break;
    }
    rt::trace("teaching record not set aside: " + error);
    return {};
}

// What a save cut short left beside the record or the recovery file goes at the next open or save.
void removeLeftovers(const std::string& path, const std::string& recovery) {
    for (const std::string* file : {&path, &recovery}) {
        if (file->empty()) continue;
        if (int n = rt::Files::removeStaleTemporaries(*file))
            rt::trace("teaching record: removed " + std::to_string(n) + " temporary file" +
                      (n == 1 ? "" : "s") + " of an interrupted save of " + *file);
    }
}

bool newerThan(const std::string& recovery, const std::string& record) {
    auto kept = rt::Files::modificationTime(recovery);
    if (!kept) return false;
    auto recorded = rt::Files::modificationTime(record);
    return !recorded || *kept > *recorded;
}

}  // namespace

TeachingRecord::Reading TeachingRecord::read(const std::string& path, const std::string& recovery) {
    removeLeftovers(path, recovery);
    Reading r;
    r.exists = rt::Files::exists(path);
    Content record = contentOf(path);
    if (record.kind == Content::Kind::Records) r.records = std::move(record.records);
    if (record.kind == Content::Kind::Unusable || record.mended) {
        // Whatever this file holds, the next close would replace it: move it aside whole first.
        rt::trace((record.mended ? "teaching record read with its damaged bytes replaced: "
                                 : "teaching record unusable: ") +
                  record.why);
        r.setAside = setAside(path);
    }
    if (!recovery.empty() && newerThan(recovery, path)) {
        Content kept = contentOf(recovery);
        if (kept.kind == Content::Kind::Records) {
            rt::trace("teaching record: the notes kept in " + recovery + " are newer, and shown");
            r.records = std::move(kept.records);
            r.recovered = true;
        }
    }
    return r;
}

bool TeachingRecord::write(const std::string& path, const std::vector<std::vector<std::string>>& records,
                           const std::string& recovery) {
    removeLeftovers(path, recovery);
    std::string error;
    Content old = contentOf(path);
    old.records = {};  // only its kind counts here
    const std::string content = text(records);
    if (old.kind == Content::Kind::Unusable || old.mended) {
        // Only what the reader could take back is replaced; this one may hold notes of the teacher's.
        error = path + " is left as it is: " + old.why;
    } else if (rt::Files::writeTextAtomic(path, content, &error)) {
        if (const std::size_t held = textBytes(records); held > kMaxTextBytes || records.size() > kMaxTabs)
            rt::trace("teaching record: " + std::to_string(records.size()) + " tabs of " +
                      std::to_string(held) +
                      " bytes written, more than the whiteboard holds: the next opening sets them aside");
        std::string removeError;
        if (!recovery.empty() && !rt::Files::removeFile(recovery, &removeError))
            rt::trace("teaching record: " + removeError);
        return true;
    }
    rt::trace("teaching record not written: " + error);
    if (recovery.empty()) return false;
    std::string keepError;
    if (rt::Files::writeTextAtomic(recovery, content, &keepError))
        rt::trace("teaching record: the notes are kept in " + recovery);
    else
        rt::trace("teaching record: the notes could not be kept either: " + keepError);
    return false;
}

}  // namespace textbook
