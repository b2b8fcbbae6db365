#include <gtest/gtest.h>

#include "rt/Xml.h"

using rt::parseXml;
using rt::XmlElement;

TEST(Xml, ReadsATeachingRecordShapedDocument) {
    const std::string text =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n\t<!-- 教學紀錄 -->\n\t<recordText>"
        "\n\t\t<sub1 name=\"Tab &quot;1&quot; &amp; more\">line one%aa%a &lt;b&gt; "
        "&#x6559;&#23416;\r\n</sub1>"
        "\n\t\t<sub1 name=\"tab\tx\">\n</sub1>"
        "\n\t\t<other/><sub1>x<![CDATA[<raw & text>]]>y<!-- gone --><?pi skip?>z</sub1>"
        "\n\t</recordText>";
    std::string error;
    auto root = parseXml(text, &error);
    ASSERT_TRUE(root) << error;
    EXPECT_EQ(root->name, "recordText");
    EXPECT_EQ(root->text, "");  // the indentation between children is not text
    ASSERT_EQ(root->children.size(), 4u);

    auto subs = root->childrenNamed("sub1");
    ASSERT_EQ(subs.size(), 3u);
    EXPECT_EQ(subs[0]->attribute("name"), "Tab \"1\" & more");
    EXPECT_EQ(subs[0]->text, "line one%aa%a <b> 教學\n");  // CR LF arrives as LF
    EXPECT_EQ(subs[1]->attribute("name"), "tab x");        // attribute whitespace becomes spaces
    EXPECT_EQ(subs[2]->attribute("name"), std::nullopt);
    EXPECT_EQ(subs[2]->text, "x<raw & text>yz");
    EXPECT_EQ(root->child("other"), &root->children[2]);
    EXPECT_EQ(root->child("missing"), nullptr);
}

TEST(Xml, RejectsMalformedAndHostileDocuments) {
    using namespace std::string_literals;
    // A declaration of any kind is refused before anything in it is read, so neither internal nor external
    // entities can be defined, expanded or fetched.
    constexpr const char* kNoDoctype = "document type declarations are not accepted";
    const std::string laughs =
        "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
        "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
        "<!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">"
        "<!ENTITY lol3 "
        "\"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">]><lolz>&lol3;</lolz>";
    struct Case {
        std::string text;
        const char* why;
        const char* says = nullptr;  // what the error must say, where the reason matters
    };
    const Case cases[] = {
        {"", "no root element"},
        {"  \n", "no root element"},
        {"<a>", "unclosed element"},
        {"<a></b>", "mismatched end tag"},
        {"<a/><b/>", "two roots"},
        {"junk<a/>", "text before the root"},
        {"<a/>junk", "text after the root"},
        {"<![CDATA[x]]><a/>", "CDATA outside the root"},
        {"<!DOCTYPE a><a/>", "DOCTYPE", kNoDoctype},
        {laughs, "billion laughs", kNoDoctype},
        {"<!DOCTYPE a SYSTEM \"file:///etc/passwd\"><a>&x;</a>", "external DTD", kNoDoctype},
        {"<a>&foo;</a>", "unknown entity"},
        {"<a x=\"&foo;\"/>", "unknown entity in an attribute"},
        {"<a>fish & chips</a>", "bare ampersand"},
        {"<a>&#0;</a>", "reference to NUL"},
        {"<a>&#1;</a>", "reference to a control character"},
        {"<a>&#xD800;</a>", "reference to a surrogate"},
        {"<a>&#x110000;</a>", "reference past Unicode"},
        {"<a>&#99999999999999999999;</a>", "overflowing reference"},
        {"<a>&#xZZ;</a>", "reference without digits"},
        {"<a>\x01</a>", "C0 control character"},
        {"<a>\x1B[2J</a>", "escape character"},
        {"<a x='\x07'/>", "control character in an attribute"},
        {"<a>"s + '\0' + "</a>", "NUL byte"},
        {"<a>\xC3\x28</a>", "broken UTF-8"},
        {"<a>\xC0\xAF</a>", "overlong UTF-8"},
        {"<a>\xED\xA0\x80</a>", "UTF-8 surrogate"},
        {"<a>\xE6\x95</a>", "truncated UTF-8"},
        {"<a>\xEF\xBF\xBE</a>", "U+FFFE"},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>", "a declared encoding is not obeyed"},
        {"<a x=\"<\"/>", "'<' in an attribute"},
        {"<a x=\"1\" x=\"2\"/>", "duplicate attribute"},
        {"<a><!-- open </a>", "unterminated comment"},
        {"<a x=\"1/>", "unterminated attribute"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseXml(c.text, &error)) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
        if (c.says) {
            EXPECT_EQ(error, c.says) << c.why;
        }
    }
}

TEST(Xml, EnforcesSizeDepthAndElementLimits) {
    rt::XmlLimits limits;
    limits.maxBytes = 64;
    limits.maxDepth = 3;
    limits.maxElements = 4;
    EXPECT_TRUE(parseXml("<a><b><c/></b></a>", nullptr, limits));
    EXPECT_FALSE(parseXml("<a><b><c><d/></c></b></a>", nullptr, limits));
    EXPECT_TRUE(parseXml("<a><b/><b/><b/></a>", nullptr, limits));
    EXPECT_FALSE(parseXml("<a><b/><b/><b/><b/></a>", nullptr, limits));
    EXPECT_FALSE(parseXml("<a>" + std::string(64, 'x') + "</a>", nullptr, limits));

    // Within the default limits, deep nesting neither fails nor overflows the stack.
    std::string deep;
    for (int i = 0; i < 200; ++i) deep += "<e>";
    for (int i = 0; i < 200; ++i) deep += "</e>";
    EXPECT_TRUE(parseXml(deep));
    std::string tooDeep;
    for (int i = 0; i < 100000; ++i) tooDeep += "<e>";
    for (int i = 0; i < 100000; ++i) tooDeep += "</e>";
    EXPECT_FALSE(parseXml(tooDeep));
}

TEST(Xml, KeepsMarkupCharactersThatAreOnlyText) {
    auto root = parseXml("<a t='x &gt; y \"q\"'>a &gt; b, 'c' &apos;d&apos; &#60;&#x3E;</a>");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->attribute("t"), "x > y \"q\"");
    EXPECT_EQ(root->text, "a > b, 'c' 'd' <>");
}

TEST(Xml, LayoutBetweenMarkupIsNotTextButReferencesAndCdataAre) {
    auto root = parseXml("<a>\n  <b/>\n  <c>&#32;</c><d><![CDATA[ ]]></d><e> x <!-- y --> </e>\n</a>");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->text, "");
    EXPECT_EQ(root->child("c")->text, " ") << "a space written as a reference is text";
    EXPECT_EQ(root->child("d")->text, " ") << "CDATA is text, blank or not";
    EXPECT_EQ(root->child("e")->text, " x ") << "the blank run after the comment is layout";
}

namespace {

// Everything of an element that a reader can see, children included, as one text to compare.
std::string shown(const XmlElement& e) {
    std::string out = "<" + e.name;
    for (const auto& [name, value] : e.attributes) out += " " + name + "=" + value;
    out += ">" + e.text;
    for (const XmlElement& c : e.children) out += shown(c);
    return out + "</>";
}

// The document read in pieces cut at the given places, as a reader of a file gets it, and handed to expat
// a few bytes at a time.
std::string readInPieces(std::string_view text, const std::vector<std::size_t>& cuts) {
    rt::XmlReader reader({}, text.size(), 5);
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        reader.add(text.substr(from, cut - from));
        from = cut;
    }
    reader.add(text.substr(from));
    std::string error;
    auto root = reader.finish(&error);
    return root ? shown(*root) : "refused: " + error;
}

}  // namespace

TEST(Xml, ADocumentReadInPiecesReadsAsItDoesWhole) {
    // References, a blank run that is layout beside one that is a reference, CDATA, a character of three
    // bytes and a line end of two: every cut, in two pieces and in three, lands in each of them somewhere.
    const std::vector<std::string> documents = {
        "<a>\n  <b t='x &amp; y'>&#32;</b> <c>p &lt;q&gt; 教 r\r\n</c><d><![CDATA[ ]]></d>\n</a>",
        "<a><b>one</b><b>two &amp; three</b></a>",
        "<a><b>not closed</a>",
        "<a>&unknown;</a>",
    };
    for (const std::string& text : documents) {
        std::string error;
        auto whole = parseXml(text, &error);
        const std::string expected = whole ? shown(*whole) : "refused: " + error;
        for (std::size_t i = 0; i <= text.size(); ++i) {
            EXPECT_EQ(readInPieces(text, {i}), expected) << text << " cut at " << i;
            for (std::size_t j = i; j <= text.size(); j += 3)
                ASSERT_EQ(readInPieces(text, {i, j}), expected) << text << " cut at " << i << " and " << j;
        }
    }
}

TEST(Xml, ATextMendedInPiecesIsMendedAsWhole) {
    using namespace std::string_literals;
    // Characters of two, three and four bytes, a cut one, a lone continuation byte, an overlong form and
    // NULs: cut anywhere, in pieces as small as a byte, they come out as the whole text mended.
    const std::string text = "a\xC3\xA9 \xE6\x95\x99\xF0\x9F\x98\x80\0b\xE6\x95 c\x80\xC0\xAF\xF0\x9F\0"s;
    const std::string expected = rt::mendUtf8(text);
    ASSERT_NE(expected, text);
    for (std::size_t size = 1; size <= text.size(); ++size) {
        rt::Utf8Mender mender;
        std::string out;
        for (std::size_t at = 0; at < text.size(); at += size) out += mender.mend(text.substr(at, size));
        out += mender.finish();
        EXPECT_EQ(out, expected) << "pieces of " << size;
        EXPECT_TRUE(mender.changed());
    }
    rt::Utf8Mender clean;
    std::string out{clean.mend("a\xE6\x95")};
    out += clean.mend("\x99 b");
    out += clean.finish();
    EXPECT_EQ(out, "a\xE6\x95\x99 b");
    EXPECT_FALSE(clean.changed());
}
