#pragma once
// A strict, bounded XML reader for files that anything may have replaced: it turns one UTF-8 document into
// a plain tree of elements, or reports it malformed.
//
// Accepted: one root element, an optional declaration, comments, processing instructions, CDATA, the five
// predefined entities and numeric character references. Rejected as malformed: any DOCTYPE, any other
// entity reference (an unknown "&name;" or a bare "&"), invalid UTF-8, characters XML cannot hold,
// duplicate attributes, text outside the root, and input beyond the limits.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;  // in document order
    // The element's own text and CDATA runs, joined in order. A run of plain whitespace between two pieces
    // of markup is layout and dropped; other text is kept as written (line ends normalised to LF).
    std::string text;
    std::vector<XmlElement> children;  // child elements only

    // The first direct child with this name, or null.
    const XmlElement* child(std::string_view childName) const;
    // Every direct child with this name, in document order.
    std::vector<const XmlElement*> childrenNamed(std::string_view childName) const;
    // The attribute's value, or nothing when the element has no such attribute.
    std::optional<std::string> attribute(std::string_view attributeName) const;
};

struct XmlLimits {
    std::size_t maxBytes = std::size_t{16} << 20;
    std::size_t maxDepth = 256;
    std::size_t maxElements = 100000;
};

// The root element of the document, or nothing when the text is not a well-formed document within the
// limits (error then says why). A leading byte-order mark is allowed.
std::optional<XmlElement> parseXml(std::string_view utf8, std::string* error = nullptr,
                                   XmlLimits limits = {});

// The same reading for a document that comes in pieces (a file read a piece at a time): only the piece
// being read is held besides the tree. `sizeHint`, the document's size where it is known, lets a long text
// take its room at once instead of growing. expat is handed `pieceBytes` at a time (more while a piece of
// markup it waits on is longer).
class XmlReader {
  public:
    explicit XmlReader(XmlLimits limits = {}, std::size_t sizeHint = 0, std::size_t pieceBytes = 1 << 20);
    ~XmlReader();
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    // Reads the next piece; false once the document is refused (what follows is then not read).
    bool add(std::string_view piece);
    // The root element once every piece was added, as parseXml gives it.
    std::optional<XmlElement> finish(std::string* error = nullptr);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// The text with every NUL dropped and each byte that starts no well-formed UTF-8 character replaced by
// U+FFFD, for a reader that keeps what it can of a document damaged on its way (parseXml refuses both).
std::string mendUtf8(std::string_view text);

// mendUtf8 for a text that comes in pieces: the pieces it gives, joined, are what mendUtf8 gives of the
// whole, a character cut between two pieces being kept whole. A piece given stays valid until the next call.
class Utf8Mender {
  public:
    std::string_view mend(std::string_view piece);
    // What was held back of a character the last piece cut short.
    std::string_view finish();
    // Whether anything was dropped or replaced so far.
    bool changed() const { return changed_; }

  private:
    std::string held_, out_;
    bool changed_ = false;
};

}  // namespace rt
