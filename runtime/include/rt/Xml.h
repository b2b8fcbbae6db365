#pragma once
// A strict, bounded XML reader for files that anything may have replaced: it turns one UTF-8 document into
// a plain tree of elements, or reports it malformed.
//
// Accepted: one root element, an optional declaration, comments, processing instructions, CDATA, the five
// predefined entities and numeric character references. Rejected as malformed: any DOCTYPE, any other
// entity reference (an unknown "&name;" or a bare "&"), invalid UTF-8, characters XML cannot hold,
// duplicate attributes, text outside the root, and input beyond the limits.
#include <cstddef>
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

// The text with every NUL dropped and each byte that starts no well-formed UTF-8 character replaced by
// U+FFFD, for a reader that keeps what it can of a document damaged on its way (parseXml refuses both).
std::string mendUtf8(std::string_view text);

}  // namespace rt
