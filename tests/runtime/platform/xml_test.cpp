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

TEST(Xml, RejectsMalformedAndUnsafeDocuments) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        const char* why;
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
        {"<!DOCTYPE a><a/>", "DOCTYPE"},
        {"<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY l2 "
         "\"&lol;&lol;\">]><a>&l2;</a>",
         "internal entities"},
        {"<!DOCTYPE a SYSTEM \"file:///etc/passwd\"><a>&x;</a>", "external DTD"},
        {"<a>&foo;</a>", "unknown entity"},
        {"<a x=\"&foo;\"/>", "unknown entity in an attribute"},
        {"<a>fish & chips</a>", "bare ampersand"},
        {"<a>&#0;</a>", "reference to NUL"},
        {"<a>&#xD800;</a>", "reference to a surrogate"},
        {"<a>&#x110000;</a>", "reference past Unicode"},
        {"<a>&#99999999999999999999;</a>", "overflowing reference"},
        {"<a>&#xZZ;</a>", "reference without digits"},
        {"<a>\x01</a>", "C0 control character"},
        {"<a>"s + '\0' + "</a>", "NUL byte"},
        {"<a>\xC3\x28</a>", "broken UTF-8"},
        {"<a>\xC0\xAF</a>", "overlong UTF-8"},
        {"<a>\xED\xA0\x80</a>", "UTF-8 surrogate"},
        {"<a>\xE6\x95</a>", "truncated UTF-8"},
        {"<a>\xEF\xBF\xBE</a>", "U+FFFE"},
        {"<a x=\"<\"/>", "'<' in an attribute"},
        {"<a x=\"1\" x=\"2\"/>", "duplicate attribute"},
        {"<a><!-- open </a>", "unterminated comment"},
        {"<a x=\"1/>", "unterminated attribute"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseXml(c.text, &error)) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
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
