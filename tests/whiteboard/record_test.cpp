// The teaching record's text: the writer's exact bytes, the escapes both ways and the reader's rules.
#include <gtest/gtest.h>

#include "shell/TeachingRecord.h"

using textbook::TeachingRecord;
using Records = std::vector<TeachingRecord::Record>;
using namespace std::string_literals;

namespace {

const std::string kHead = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n\n\t<!-- 教學紀錄 -->\n\t<recordText>";
const std::string kTail = "\n\t</recordText>";

std::vector<std::vector<std::string>> lists(const Records& records) {
    std::vector<std::vector<std::string>> out;
    for (const auto& r : records) out.push_back({r.title, r.note});
    return out;
}

}  // namespace

TEST(TeachingRecordText, IsWrittenByteForByte) {
    std::string one = TeachingRecord::text({{"1", ""}});
    EXPECT_EQ(one, kHead + "\n\t\t<sub1 name=\"1\">\n</sub1>" + kTail);
    EXPECT_EQ(one.size(), 117u);

    std::string two = TeachingRecord::text({{"1", "Hello\n1<2"}, {"Plan", ""}});
    EXPECT_EQ(
        two,
        kHead + "\n\t\t<sub1 name=\"1\">Hello%aa%1%bb%2\n</sub1>\n\t\t<sub1 name=\"Plan\">\n</sub1>" + kTail);
    EXPECT_EQ(two.size(), 161u);

    // The entity references come after the three escapes, the quotation mark's after the ampersand's;
    // tabs in notes, "%" and apostrophes stay; carriage returns, and tabs in titles, are character
    // references (an XML reader would turn them into a line feed and a blank); characters XML cannot hold
    // are dropped.
    std::string escaped =
        TeachingRecord::text({{"a\"b&<c>'\x01\t\r", "x & \"y\" 100%\r\t'\x0B\x1F z\xEF\xBF\xBF"}});
    EXPECT_EQ(escaped,
              kHead +
                  "\n\t\t<sub1 name=\"a&quot;b&amp;%bb%c%cc%'&#9;&#13;\">x &amp; \"y\" 100%&#13;\t' z"
                  "\n</sub1>" +
                  kTail);
}

TEST(TeachingRecordText, ReadsBackTitlesAndNotesUnchanged) {
    const Records records = {
        {"1", "Hello\n1<2"},
        {"Plan", ""},
        {"<b> & \"q\" 'a'", "a > b && c < d\n\"quoted\" 'single'"},
        {"教學筆記", "第一行\n第二行：注音ㄅㄆㄇ"},
        {"\nedge\n", "\n\nstarts and ends with line feeds\n"},
        {"50%aa%", "literal %aa% %BB% %cC% escapes"},
        {"%a", "%a\nbefore a line feed; 100% and %%"},
        {"x%aa>", "%aa<: an escape made next to an escaped character"},
        {"", "title left empty"},
        {"tab\tand return\r", "a lone\rreturn, a Windows\r\nline end and a\ttab"},
    };
    auto back = TeachingRecord::parse(TeachingRecord::text(lists(records)));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, records);

    // Only the records whose text would read back changed mark that their "%" is escaped.
    std::string text = TeachingRecord::text(lists(records));
    EXPECT_NE(text.find("<sub1 name=\"50%dd%aa%dd%\" percent=\"%dd%\">"), std::string::npos);
    EXPECT_EQ(text.find("name=\"1\" percent"), std::string::npos);
}

TEST(TeachingRecordText, ReaderFollowsTheFileAsWritten) {
    struct Case {
        const char* what;
        std::string text;
        std::optional<Records> records;  // nothing: not a record file
        bool mended = false;             // read with bytes replaced or dropped
    };
    const Case cases[] = {
        {"blanks around a note go, line feeds stay",
         kHead + "\n\t\t<sub1 name=\"t\">  \t%aa%x%AA%  \r\n</sub1>" + kTail, Records{{"t", "\nx\n"}}},
        {"the escapes in any letter case", "<r><sub1 name=\"%Bb%t%cC%\">%aA%%BB%%cc%</sub1></r>",
         Records{{"<t>", "\n<>"}}},
        {"passes in order, as the original reader", "<r><sub1 name=\"x\">%bb%aa%</sub1></r>",
         Records{{"x", "%bb\n"}}},
        {"another root, only direct sub1 children",
         "<notes><sub1 name=\"a\">one<sub1 name=\"deep\">two</sub1></sub1><other/><sub1>three</sub1></notes>",
         Records{{"a", "one"}, {"", "three"}}},
        {"entities and character references",
         "<r><sub1 name=\"&quot;&#x6559;&quot;\">a&amp;b&#60;</sub1></r>", Records{{"\"教\"", "a&b<"}}},
        {"a root without records", "<recordText/>", Records{}},
        {"empty", "", std::nullopt},
        {"not well-formed", kHead + "\n\t\t<sub1 name=\"1\">cut off", std::nullopt},
        {"a DOCTYPE with an entity",
         "<!DOCTYPE r [<!ENTITY x \"boom\">]><recordText><sub1 name=\"1\">&x;</sub1></recordText>",
         std::nullopt},
        {"an unknown entity", "<r><sub1 name=\"1\">&nbsp;</sub1></r>", std::nullopt},
        // Bytes that are not UTF-8, and NULs, cost only themselves; a record that is malformed for other
        // reasons as well is not read.
        {"a byte that is not UTF-8, an overlong form and an encoded surrogate",
         "<r><sub1 name=\"\xC0\xAF\">a\xFF"
         "b\xED\xA0\x80</sub1></r>",
         Records{{"\uFFFD\uFFFD", "a\uFFFDb\uFFFD\uFFFD\uFFFD"}}, true},
        {"NULs", "<r><sub1 name=\"1\0\">a\0\0b</sub1>\0</r>"s, Records{{"1", "ab"}}, true},
        {"a bad byte in a record cut short", "<r><sub1 name=\"1\">\xFF", std::nullopt},
    };
    for (const Case& c : cases) {
        bool mended = false;
        EXPECT_EQ(TeachingRecord::parse(c.text, nullptr, &mended), c.records) << c.what;
        EXPECT_EQ(mended, c.mended) << c.what;
    }
}
