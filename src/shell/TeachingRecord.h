#pragma once
// The teaching record: the whiteboard's tabs kept between runs in one XML file per book in the user's
// documents folder. This class holds the file's place, its text in both directions and its safe handling.
#include <cstddef>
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
        // The record held something that gave no records, or could not be read: it was moved to this
        // side file before anything could replace it (empty when it was not).
        std::string setAside;
        // The records came from the recovery file that a failed save left, being newer than the record.
        bool recovered = false;
    };

    // "<book id>.xml" in the user's documents folder; nothing when no file can be named.
    static std::optional<std::string> fileFor(const std::string& bookId);
    // Where a save that fails keeps the notes: "<book id>.xml" in the application's folder of the user's
    // data folder; nothing when no file can be named.
    static std::optional<std::string> recoveryFileFor(const std::string& bookId);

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
    // The records of a record file's text; nothing when it is not well-formed (`error` then gives the
    // parser's reason and line). A text that is well-formed but for bytes that are not UTF-8 or NULs is
    // read with each such byte replaced by U+FFFD and each NUL dropped, and says so in `mended`.
    static std::optional<std::vector<Record>> parse(std::string_view text, std::string* error = nullptr,
                                                    bool* mended = nullptr);

    // Reads the record at `path`. One that exists and is not empty but cannot be read, gives no records or
    // is larger than kMaxBytes or kMaxTextBytes is moved to a side file of its own first (`path` + ".bad",
    // then ".bad2" ...: an earlier one is never replaced), so no later save can take it away. A recovery file
    // newer than the record (or with no record beside it) gives the records instead.
    static Reading read(const std::string& path, const std::string& recovery = {});
    // Replaces the record atomically and then drops the recovery file. A record that the reader could not
    // take back (unreadable, or not a record) is never replaced. When the record is not written, the
    // records go to the recovery file instead; false either way, and the old record is as it was.
    static bool write(const std::string& path, const std::vector<std::vector<std::string>>& records,
                      const std::string& recovery = {});

    // The most the whiteboard holds, its titles and notes together as text: 16 MiB, as much as any record
    // within the earlier limit of 16 MiB of file could hold, so that every record kept before still opens.
    // The note area and the title editor take no more input beyond it, nor the add button another tab.
    static constexpr std::size_t kMaxTextBytes = std::size_t{16} << 20;
    // The most tabs: the XML reader takes up to rt::XmlLimits::maxElements elements, the root among them.
    static constexpr std::size_t kMaxTabs = 99999;
    // What a save adds around the records (declaration, comment, root), and around each record's title and
    // note, with its "%" escaped.
    static constexpr std::size_t kFileFrame = 91, kRecordFrame = 40;
    // The longest escape of one byte of text: a quotation mark in a title, written as "&quot;".
    static constexpr std::size_t kLongestEscape = 6;
    // The most a save of `tabs` records holding `textBytes` of titles and notes can write.
    static constexpr std::size_t maxFileBytes(std::size_t tabs, std::size_t textBytes) {
        return kFileFrame + tabs * kRecordFrame + kLongestEscape * textBytes;
    }
    // The largest record the whiteboard opens: whatever a save of all it holds writes (some 100 MiB). One
    // that is larger, or that holds more text than kMaxTextBytes, no save made; it is set aside whole, like
    // one that cannot be read.
    static constexpr std::size_t kMaxBytes =
        kFileFrame + kMaxTabs * kRecordFrame + kLongestEscape * kMaxTextBytes;
    // The titles and notes of records, in bytes.
    static std::size_t textBytes(const std::vector<std::vector<std::string>>& records);

    // The attribute of a record whose "%" is escaped.
    static constexpr const char* kPercentAttribute = "percent";
    // The suffix of the side file of a record that could not be read (a number follows from the second).
    static constexpr const char* kSetAsideSuffix = ".bad";
    // The folder of the recovery files inside the user's data folder.
    static constexpr const char* kRecoveryFolder = "textbook";
};

}  // namespace textbook
