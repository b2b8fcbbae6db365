#include "rt/Xml.h"

#include <expat.h>

#include <algorithm>
#include <memory>

#include "text/Utf8.h"

namespace rt {
namespace {

bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Builds the tree from expat's callbacks. expat itself refuses malformed markup, unknown entities, invalid
// UTF-8, characters XML cannot hold and duplicate attributes; what it would accept but this reader does
// not (any DOCTYPE, and with it every entity declaration) and the limits stop the parse from here.
class TreeBuilder {
  public:
    TreeBuilder(XML_Parser parser, std::size_t sizeHint, const XmlLimits& limits)
        : parser_(parser), sizeHint_(sizeHint), limits_(limits) {
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, &TreeBuilder::onStart, &TreeBuilder::onEnd);
        XML_SetCharacterDataHandler(parser, &TreeBuilder::onText);
        XML_SetCdataSectionHandler(parser, &TreeBuilder::onCdataStart, &TreeBuilder::onCdataEnd);
        XML_SetCommentHandler(parser, &TreeBuilder::onComment);
        XML_SetProcessingInstructionHandler(parser, &TreeBuilder::onInstruction);
        XML_SetStartDoctypeDeclHandler(parser, &TreeBuilder::onDoctype);
    }

    // The reason this reader stopped the parse, if it did.
    const std::string& refusal() const { return refusal_; }
    // Where the last piece of markup or text that expat handed on ends in the input.
    std::size_t readTo() const { return readTo_ < 0 ? 0 : static_cast<std::size_t>(readTo_); }
    XmlElement takeRoot() { return std::move(root_); }

  private:
    // Every handler notes how far the input is read.
    static TreeBuilder& self(void* data) {
        TreeBuilder& b = *static_cast<TreeBuilder*>(data);
        b.readTo_ = XML_GetCurrentByteIndex(b.parser_) + XML_GetCurrentByteCount(b.parser_);
        return b;
    }
    // expat may still call a handler or two after a stop (the end of an empty element refused at its start).
    bool stopped() const { return !refusal_.empty(); }

    void refuse(std::string why) {
        if (refusal_.empty()) refusal_ = std::move(why);
        XML_StopParser(parser_, XML_FALSE);
    }

    // Text arrives in pieces; a run ends at the next markup. A run of plain whitespace between markup is
    // layout, not text; CDATA, and a run that holds a reference, are always kept.
    void endRun() {
        if (!open_.empty() && (runKept_ || !isBlank(run_))) {
            // Most elements have one run: it is taken over rather than copied.
            std::string& text = open_.back()->text;
            if (text.empty())
                text = std::move(run_);
            else
                text += run_;
            // A long run took room for all the input after it: what it did not use goes back.
            if (text.capacity() > 2 * text.size() + kLongRun) text.shrink_to_fit();
        }
        run_.clear();
        runKept_ = false;
    }

    static void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attributes) {
        TreeBuilder& b = self(data);
        if (b.stopped()) return;
        b.endRun();
        if (b.open_.size() + 1 > b.limits_.maxDepth) {
            b.refuse("elements nested deeper than " + std::to_string(b.limits_.maxDepth));
            return;
        }
        if (++b.elements_ > b.limits_.maxElements) {
            b.refuse("more than " + std::to_string(b.limits_.maxElements) + " elements");
            return;
        }
        XmlElement* element = &b.root_;
        if (!b.open_.empty()) element = &b.open_.back()->children.emplace_back();
        element->name = name;
        for (const XML_Char** a = attributes; a[0]; a += 2) element->attributes.emplace_back(a[0], a[1]);
        b.open_.push_back(element);
    }

    static void XMLCALL onEnd(void* data, const XML_Char*) {
        TreeBuilder& b = self(data);
        if (b.stopped() || b.open_.empty()) return;
        b.endRun();
        b.open_.pop_back();
    }

    static void XMLCALL onText(void* data, const XML_Char* text, int length) {
        TreeBuilder& b = self(data);
        if (b.stopped()) return;
        const auto n = static_cast<std::size_t>(length);
        if (b.run_.size() + n > b.run_.capacity() && b.run_.size() + n >= kLongRun) {
            // A long run takes room for the rest of the input at once (decoded text is never longer than
            // it was written), instead of being copied again at every doubling.
            const auto at = XML_GetCurrentByteIndex(b.parser_);
            const std::size_t rest =
                at < 0 ? 0 : b.sizeHint_ - std::min(b.sizeHint_, static_cast<std::size_t>(at));
            b.run_.reserve(std::max(b.run_.size() + rest, 2 * b.run_.size() + n));
        }
        b.run_.append(text, n);
        // Text that expat decoded from a reference does not stand as written in the input.
        int offset = 0, size = 0;
        const char* written = XML_GetInputContext(b.parser_, &offset, &size);
        if (b.inCdata_ || (written && offset >= 0 && offset < size && written[offset] == '&'))
            b.runKept_ = true;
    }

    static void XMLCALL onCdataStart(void* data) {
        TreeBuilder& b = self(data);
        b.endRun();
        b.inCdata_ = true;
    }
    static void XMLCALL onCdataEnd(void* data) {
        TreeBuilder& b = self(data);
        b.endRun();
        b.inCdata_ = false;
    }
    static void XMLCALL onComment(void* data, const XML_Char*) { self(data).endRun(); }
    static void XMLCALL onInstruction(void* data, const XML_Char*, const XML_Char*) { self(data).endRun(); }

    static void XMLCALL onDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        self(data).refuse("document type declarations are not accepted");
    }

    XML_Parser parser_;
    std::size_t sizeHint_;
    const XmlLimits& limits_;
    XmlElement root_;
    std::vector<XmlElement*> open_;  // the elements not yet closed, outermost first
    std::size_t elements_ = 0;
    std::string run_;
    static constexpr std::size_t kLongRun = std::size_t{1} << 20;
    bool runKept_ = false;
    bool inCdata_ = false;
    std::string refusal_;
    XML_Index readTo_ = 0;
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

struct XmlReader::State {
    State(const XmlLimits& l, std::size_t sizeHint, std::size_t pieceBytes)
        : limits(l),
          piece(std::max<std::size_t>(1, pieceBytes)),
          room(piece),
          parser(XML_ParserCreate("UTF-8"), &XML_ParserFree) {
        if (parser) builder.emplace(parser.get(), sizeHint, limits);
    }

    void fail(std::string why) {
        if (error.empty()) error = std::move(why);
    }
    // Copies the piece into expat's own buffer, handing it over each time it is full.
    bool add(std::string_view piece) {
        while (!piece.empty()) {
            if (!buffer) {
                buffer = static_cast<char*>(XML_GetBuffer(parser.get(), static_cast<int>(room)));
                if (!buffer) {
                    fail("out of memory");
                    return false;
                }
            }
            const std::size_t n = std::min(piece.size(), room - filled);
            std::copy_n(piece.data(), n, buffer + filled);
            filled += n;
            piece.remove_prefix(n);
            if (filled == room && !parse(false)) return false;
        }
        return true;
    }
    // Parses what the buffer holds; false, with the reason kept, once the document is refused.
    bool parse(bool last) {
        const auto status = buffer ? XML_ParseBuffer(parser.get(), static_cast<int>(filled), last)
                                   : XML_Parse(parser.get(), nullptr, 0, last);
        parsed += filled;
        buffer = nullptr;
        filled = 0;
        // expat reads a piece of markup cut short again from its start when more comes: the next buffer is
        // as large as what it waits on, so a start tag of a hundred megabytes is read a few times, not once
        // for every megabyte.
        room = std::max(piece, parsed - std::min(parsed, builder->readTo()));
        if (status == XML_STATUS_OK) return true;
        if (!builder->refusal().empty())
            fail(builder->refusal());
        else
            fail(std::string(XML_ErrorString(XML_GetErrorCode(parser.get()))) + " at line " +
                 std::to_string(XML_GetCurrentLineNumber(parser.get())) + ", column " +
                 std::to_string(XML_GetCurrentColumnNumber(parser.get())));
        return false;
    }

    XmlLimits limits;
    const std::size_t piece;
    std::size_t room;  // of the buffer being filled
    // UTF-8 whatever the declaration says; no external entity is ever read, and without a DOCTYPE no
    // other entity can be declared.
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser;
    std::optional<TreeBuilder> builder;
    char* buffer = nullptr;  // expat's, while it is being filled
    std::size_t filled = 0;
    std::size_t bytes = 0, parsed = 0;
    std::string error;
};

XmlReader::XmlReader(XmlLimits limits, std::size_t sizeHint, std::size_t pieceBytes)
    : state_(std::make_unique<State>(limits, sizeHint, pieceBytes)) {
    if (!state_->parser) state_->fail("out of memory");
}

XmlReader::~XmlReader() = default;

bool XmlReader::add(std::string_view piece) {
    State& s = *state_;
    if (!s.error.empty()) return false;
    s.bytes += piece.size();
    if (s.bytes > s.limits.maxBytes) {
        s.fail("document larger than " + std::to_string(s.limits.maxBytes) + " bytes");
        return false;
    }
    return s.add(piece);
}

std::optional<XmlElement> XmlReader::finish(std::string* errorOut) {
    State& s = *state_;
    if (s.error.empty() && s.parse(true)) return s.builder->takeRoot();
    if (errorOut) *errorOut = s.error;
    return std::nullopt;
}

std::optional<XmlElement> parseXml(std::string_view text, std::string* errorOut, XmlLimits limits) {
    XmlReader reader(limits, text.size());
    reader.add(text);
    return reader.finish(errorOut);
}

std::string mendUtf8(std::string_view text) {
    std::string kept(text);
    kept.erase(std::remove(kept.begin(), kept.end(), '\0'), kept.end());
    return text::makeValid(kept);
}

namespace {

// Where the last character of the text starts when the text ends before that character does; its size when
// it ends with a whole one.
std::size_t cutCharacterStart(std::string_view text) {
    for (std::size_t back = 1; back <= std::min<std::size_t>(3, text.size()); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? text.size() - back : text.size();
    }
    return text.size();
}

}  // namespace

std::string_view Utf8Mender::mend(std::string_view piece) {
    held_.append(piece);
    const std::size_t whole = cutCharacterStart(held_);
    const std::string_view ready(held_.data(), whole);
    out_ = mendUtf8(ready);
    if (out_ != ready) changed_ = true;
    held_.erase(0, whole);
    return out_;
}

std::string_view Utf8Mender::finish() {
    out_ = mendUtf8(held_);
    if (out_ != held_) changed_ = true;
    held_.clear();
    return out_;
}

}  // namespace rt
