#pragma once
// The teaching record: the whiteboard's tabs kept between runs in one XML file per book in the user's
// documents folder. This class holds the file's place, its text in both directions and its safe handling.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace textbook {

class TeachingRecord {
  public:
    // One whiteboard tab.
    struct Record {
        std::string title;
        std::string note;
        bool operator==(const Record&) const = default;
    };

    // What opening the whiteboard finds.
    struct Reading {
        bool exists = false;
        std::vector<Record> records;  // empty when there is no usable record
        // The file held something that gave no records; a copy of it was kept beside it.
        bool setAside = false;
    };

    // "<book id>.xml" in the user's documents folder; nothing when no file can be named.
    static std::optional<std::string> fileFor(const std::string& bookId);

    // One record as written: its fields escaped, and whether "%" itself is escaped too (as "%dd%"), which
    // a record needs when its text holds something that would read back as one of the escapes.
    struct Escaped {
        std::vector<std::string> fields;
        bool percentEscaped = false;
    };

    // The whole file text for a record list, each record its title then its note (escapes applied,
    // characters XML cannot hold dropped).
    static std::string text(const std::vector<std::vector<std::string>>& records);
    // Everything after the declaration: the comment (when not empty), the root and one `sub1` per record,
    // its first field in `name` and the others joined as its text.
    static std::string getSaveAryXmlStr(const std::vector<Escaped>& records, const std::string& rootName,
                                        const std::string& comment);
    // The writing escapes of a title and of a note; with `percent`, "%" is written as "%dd%" first.
    static std::string escapeTitle(std::string_view s, bool percent = false);
    static std::string escapeNote(std::string_view s, bool percent = false);
    // The reading escapes, in any letter case: "%aa%" to LF, then "%bb%" to "<", then "%cc%" to ">".
    static std::string unescape(std::string_view s);
    // The reading of a record whose "%" is escaped: every "%xx%" in one pass from the left.
    static std::string unescapeAll(std::string_view s);
    // The records of a record file's text; nothing when it is not well-formed.
    static std::optional<std::vector<Record>> parse(std::string_view text);

    // Reads the file at `path`. A file that exists and is not empty but gives no records is copied to
    // `path` + ".bad" first, so the next save cannot take it away.
    static Reading read(const std::string& path);
    // Replaces the file atomically; on false the old file is as it was.
    static bool write(const std::string& path, const std::vector<std::vector<std::string>>& records);

    // The attribute of a record whose "%" is escaped.
    static constexpr const char* kPercentAttribute = "percent";
    // The suffix of the copy kept of a record that could not be read.
    static constexpr const char* kSetAsideSuffix = ".bad";
};

}  // namespace textbook
