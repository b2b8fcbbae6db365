#include "rt/Xml.h"

#include <algorithm>
#include <cstdint>
#include <pugixml.hpp>

namespace rt {
namespace {

bool isXmlChar(std::uint32_t cp) {
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
           (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

// pugixml copies bytes through unchecked, so the encoding and XML's character range are checked here.
bool checkCharacters(std::string_view s, std::string* error) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t length;
        std::uint32_t cp;
        std::uint32_t minimum;
        if (c < 0x80) {
            length = 1, cp = c, minimum = 0;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2, cp = c & 0x1F, minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, cp = c & 0x0F, minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, cp = c & 0x07, minimum = 0x10000;
        } else {
            *error = "invalid UTF-8 at byte " + std::to_string(i);
            return false;
        }
        if (i + length > s.size()) {
            *error = "truncated UTF-8 at byte " + std::to_string(i);
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) {
                *error = "invalid UTF-8 at byte " + std::to_string(i);
                return false;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        if (cp < minimum || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
            *error = "invalid UTF-8 at byte " + std::to_string(i);
            return false;
        }
        if (!isXmlChar(cp)) {
            *error = "character not allowed in XML at byte " + std::to_string(i);
            return false;
        }
        i += length;
    }
    return true;
}

// Checks the reference starting at s[at] == '&' and returns the index just past its ';'.
std::optional<std::size_t> checkReference(std::string_view s, std::size_t at, std::string* error) {
    constexpr std::size_t kLongestReference = 32;
    std::size_t semicolon = s.substr(at, kLongestReference).find(';');
    if (semicolon == std::string_view::npos) {
        *error = "'&' that starts no reference at byte " + std::to_string(at);
        return std::nullopt;
    }
    std::string_view name = s.substr(at + 1, semicolon - 1);
    if (name == "lt" || name == "gt" || name == "amp" || name == "apos" || name == "quot")
        return at + semicolon + 1;
    if (name.size() >= 2 && name[0] == '#') {
        bool hex = name[1] == 'x';
        std::string_view digits = name.substr(hex ? 2 : 1);
        std::uint32_t value = 0;
        bool ok = !digits.empty();
        for (char d : digits) {
            int v = -1;
            if (d >= '0' && d <= '9')
                v = d - '0';
            else if (hex && d >= 'a' && d <= 'f')
                v = d - 'a' + 10;
            else if (hex && d >= 'A' && d <= 'F')
                v = d - 'A' + 10;
            if (v < 0) {
                ok = false;
                break;
            }
            value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
            if (value > 0x10FFFF) {
                ok = false;
                break;
            }
        }
        if (ok && isXmlChar(value)) return at + semicolon + 1;
        *error = "invalid character reference &" + std::string(name) + "; at byte " + std::to_string(at);
        return std::nullopt;
    }
    // Only a DTD could declare other entities, and DTDs are refused.
    *error = "unknown entity reference &" + std::string(name) + "; at byte " + std::to_string(at);
    return std::nullopt;
}

// A lexical pass over markup that pugixml accepts too leniently: DTDs, unknown or bare entity references,
// and '<' inside attribute values.
bool checkMarkup(std::string_view s, std::string* error) {
    enum class State { Content, Tag, Value } state = State::Content;
    char quote = 0;
    auto skipTo = [&](std::size_t& i, std::size_t from, std::string_view end, const char* what) {
        std::size_t found = s.find(end, from);
        if (found == std::string_view::npos) {
            *error = std::string("unterminated ") + what;
            return false;
        }
        i = found + end.size();
        return true;
    };
    std::size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        switch (state) {
            case State::Content:
                if (c == '<') {
                    std::string_view rest = s.substr(i);
                    if (rest.substr(0, 4) == "<!--") {
                        if (!skipTo(i, i + 4, "-->", "comment")) return false;
                    } else if (rest.substr(0, 9) == "<![CDATA[") {
                        if (!skipTo(i, i + 9, "]]>", "CDATA section")) return false;
                    } else if (rest.substr(0, 2) == "<?") {
                        if (!skipTo(i, i + 2, "?>", "processing instruction")) return false;
                    } else if (rest.substr(0, 2) == "<!") {
                        *error = rest.substr(0, 9) == "<!DOCTYPE"
                                     ? "document type declarations are not accepted"
                                     : "unexpected markup declaration";
                        return false;
                    } else {
                        state = State::Tag;
                        ++i;
                    }
                    continue;
                }
                if (c == '&') {
                    auto next = checkReference(s, i, error);
                    if (!next) return false;
                    i = *next;
                    continue;
                }
                break;
            case State::Tag:
                if (c == '"' || c == '\'') {
                    quote = c;
                    state = State::Value;
                } else if (c == '>') {
                    state = State::Content;
                } else if (c == '<') {
                    *error = "'<' inside a tag at byte " + std::to_string(i);
                    return false;
                }
                break;
            case State::Value:
                if (c == quote) {
                    state = State::Tag;
                } else if (c == '<') {
                    *error = "'<' inside an attribute value at byte " + std::to_string(i);
                    return false;
                } else if (c == '&') {
                    auto next = checkReference(s, i, error);
                    if (!next) return false;
                    i = *next;
                    continue;
                }
                break;
        }
        ++i;
    }
    if (state != State::Content) {
        *error = "unterminated tag";
        return false;
    }
    return true;
}

bool isBlank(const char* text) {
    for (; *text; ++text) {
        if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r') return false;
    }
    return true;
}

struct Converter {
    const XmlLimits& limits;
    std::string& error;
    std::size_t elements = 0;

    bool convert(const pugi::xml_node& node, XmlElement& out, std::size_t depth) {
        if (depth > limits.maxDepth) {
            error = "elements nested deeper than " + std::to_string(limits.maxDepth);
            return false;
        }
        if (++elements > limits.maxElements) {
            error = "more than " + std::to_string(limits.maxElements) + " elements";
            return false;
        }
        out.name = node.name();
        for (const pugi::xml_attribute& a : node.attributes())
            out.attributes.emplace_back(a.name(), a.value());
        if (out.attributes.size() > 1) {
            std::vector<std::string_view> names;
            names.reserve(out.attributes.size());
            for (const auto& [name, value] : out.attributes) names.push_back(name);
            std::sort(names.begin(), names.end());
            if (std::adjacent_find(names.begin(), names.end()) != names.end()) {
                error = "duplicate attribute on <" + out.name + ">";
                return false;
            }
        }
        for (const pugi::xml_node& child : node.children()) {
            switch (child.type()) {
                case pugi::node_pcdata:
                case pugi::node_cdata:
                    out.text += child.value();
                    break;
                case pugi::node_element:
                    out.children.emplace_back();
                    if (!convert(child, out.children.back(), depth + 1)) return false;
                    break;
                default:
                    break;
            }
        }
        return true;
    }
};

}  // namespace

const XmlElement* XmlElement::child(std::string_view childName) const {
    for (const XmlElement& c : children) {
        if (c.name == childName) return &c;
    }
    return nullptr;
}

std::vector<const XmlElement*> XmlElement::childrenNamed(std::string_view childName) const {
    std::vector<const XmlElement*> found;
    for (const XmlElement& c : children) {
        if (c.name == childName) found.push_back(&c);
    }
    return found;
}

std::optional<std::string> XmlElement::attribute(std::string_view attributeName) const {
    for (const auto& [name, value] : attributes) {
        if (name == attributeName) return value;
    }
    return std::nullopt;
}

std::optional<XmlElement> parseXml(std::string_view text, std::string* errorOut, XmlLimits limits) {
    std::string error;
    auto fail = [&]() -> std::optional<XmlElement> {
        if (errorOut) *errorOut = error;
        return std::nullopt;
    };
    if (text.size() > limits.maxBytes) {
        error = "document larger than " + std::to_string(limits.maxBytes) + " bytes";
        return fail();
    }
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    if (!checkCharacters(text, &error) || !checkMarkup(text, &error)) return fail();

    // As a fragment, pugixml keeps text outside the root as nodes instead of dropping it, so it can be
    // refused below. Declarations, comments and processing instructions are skipped (not parsed).
    pugi::xml_document document;
    pugi::xml_parse_result result = document.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
    if (!result) {
        error = std::string(result.description()) + " at byte " + std::to_string(result.offset);
        return fail();
    }
    pugi::xml_node root;
    for (const pugi::xml_node& node : document.children()) {
        if (node.type() == pugi::node_element) {
            if (root) {
                error = "more than one root element";
                return fail();
            }
            root = node;
        } else if (node.type() == pugi::node_cdata ||
                   (node.type() == pugi::node_pcdata && !isBlank(node.value()))) {
            error = "text outside the root element";
            return fail();
        }
    }
    if (!root) {
        error = "no root element";
        return fail();
    }
    XmlElement element;
    Converter converter{limits, error};
    if (!converter.convert(root, element, 1)) return fail();
    return element;
}

}  // namespace rt
