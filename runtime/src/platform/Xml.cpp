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
    TreeBuilder(XML_Parser parser, std::string_view input, const XmlLimits& limits)
        : parser_(parser), input_(input), limits_(limits) {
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
    XmlElement takeRoot() { return std::move(root_); }

  private:
    static TreeBuilder& self(void* data) { return *static_cast<TreeBuilder*>(data); }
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
        auto at = XML_GetCurrentByteIndex(b.parser_);
        if (b.run_.size() + n > b.run_.capacity() && b.run_.size() + n >= kLongRun && at >= 0) {
            // A long run takes room for the rest of the input at once (decoded text is never longer than
            // it was written), instead of being copied again at every doubling.
            const std::size_t rest =
                b.input_.size() - std::min(b.input_.size(), static_cast<std::size_t>(at));
            b.run_.reserve(b.run_.size() + std::max(rest, n));
        }
        b.run_.append(text, n);
        // Text that expat decoded from a reference does not stand as written in the input.
        if (b.inCdata_ || (at >= 0 && static_cast<std::size_t>(at) < b.input_.size() && b.input_[at] == '&'))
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
    std::string_view input_;
    const XmlLimits& limits_;
    XmlElement root_;
    std::vector<XmlElement*> open_;  // the elements not yet closed, outermost first
    std::size_t elements_ = 0;
    std::string run_;
    static constexpr std::size_t kLongRun = std::size_t{1} << 20;
    bool runKept_ = false;
    bool inCdata_ = false;
    std::string refusal_;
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
    auto fail = [&](std::string error) -> std::optional<XmlElement> {
        if (errorOut) *errorOut = std::move(error);
        return std::nullopt;
    };
    if (text.size() > limits.maxBytes)
        return fail("document larger than " + std::to_string(limits.maxBytes) + " bytes");
    // UTF-8 whatever the declaration says; no external entity is ever read, and without a DOCTYPE no
    // other entity can be declared.
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate("UTF-8"),
                                                                        &XML_ParserFree);
    if (!parser) return fail("out of memory");
    TreeBuilder builder(parser.get(), text, limits);
    if (XML_Parse(parser.get(), text.data(), static_cast<int>(text.size()), XML_TRUE) != XML_STATUS_OK) {
        if (!builder.refusal().empty()) return fail(builder.refusal());
        return fail(std::string(XML_ErrorString(XML_GetErrorCode(parser.get()))) + " at line " +
                    std::to_string(XML_GetCurrentLineNumber(parser.get())) + ", column " +
                    std::to_string(XML_GetCurrentColumnNumber(parser.get())));
    }
    return builder.takeRoot();
}

std::string mendUtf8(std::string_view text) {
    std::string kept(text);
    kept.erase(std::remove(kept.begin(), kept.end(), '\0'), kept.end());
    return text::makeValid(kept);
}

}  // namespace rt
