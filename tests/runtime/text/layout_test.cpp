/*
 * Checks what layout makes of a text, a format and a box: the characters kept, the line count, the
 * text's size and the scroll range. The fields are never put on a stage, so no focus or input
 * plays a part. Scroll positions are line numbers starting at 1; with 18 lines in view the bottom
 * line is scrollV + 17, and maxScrollV is the line count less 17, but at least 1.
 */
#include <gtest/gtest.h>

#include "TextFixture.h"
#include "rt/TextField.h"

using namespace rt;
using texttest::numberedLines;

namespace {

// Forty full-width characters; at 12 px, a 98 px wide text area holds eight of them per line.
const std::string kParagraph =
    "天地玄黃宇宙洪荒日月盈昃辰宿列張寒來暑往秋收冬藏閏餘成歲律呂調陽雲騰致雨露結為霜";

std::shared_ptr<TextField> fieldWithText(const std::string& text, double w, double h, bool wrap) {
    auto f = make<TextField>();
    f->setMultiline(true);
    f->setWordWrap(wrap);
    f->setSize(w, h);
    f->setText(text);
    return f;
}

}  // namespace

TEST(TextLayout, NumLinesCountsWrappedAndHardLines) {
    struct Case {
        const char* what;
        std::string text;
        bool wrap;
        int lines;
    };
    const Case cases[] = {
        {"empty", "", true, 1},
        {"paragraph wrapped at the box", kParagraph, true, 5},
        {"paragraph without wrapping", kParagraph, false, 1},
        {"hard breaks", "a\nb\nc", false, 3},
        {"trailing break opens a line", "a\n", true, 2},
        {"blank lines count", "\n\n", true, 3},
    };
    for (const auto& c : cases) {
        // Of the 102 px, the gutters take 4 and leave 98, so the forty characters fill 40 / 8 = 5
        // lines.
        auto f = fieldWithText(c.text, 102, 200, c.wrap);
        EXPECT_EQ(f->numLines(), c.lines) << c.what;
    }
}

TEST(TextLayout, TextIsKeptExactly) {
    auto f = make<TextField>();
    f->setText("  two  spaces \t and a tab\n\n");
    EXPECT_EQ(f->text(), "  two  spaces \t and a tab\n\n");
    // The explicit length carries the string past its NUL, where a plain literal would end. The
    // stray 0xC3 and the NUL each become one U+FFFD, so 20 bytes in give 20 characters, though the
    // stored text has more bytes.
    f->setText(std::string("bad \xC3 byte and \0 nul", 20));
    EXPECT_EQ(f->text(), "bad \xEF\xBF\xBD byte and \xEF\xBF\xBD nul");
    EXPECT_EQ(f->length(), 20);
}

// Replacement goes byte by byte, not once per broken sequence: the cut-off E2 82 gives two marks
// and the surrogate ED A0 80 three. A valid four-byte character counts as one in length().
TEST(TextLayout, EveryByteThatStartsNoWellFormedCharacterBecomesOneReplacement) {
    const std::string r = "\xEF\xBF\xBD";
    const struct {
        const char* what;
        std::string bytes, kept;
        int length;
    } cases[] = {
        {"overlong form", "a\xC0\x80z", "a" + r + r + "z", 4},
        {"surrogate half", "\xED\xA0\x80", r + r + r, 3},
        {"sequence cut at the end", "ok\xE2\x82", "ok" + r + r, 4},
        {"past the last code point", "\xF4\x90\x80\x80", r + r + r + r, 4},
        {"lead byte never used", "\xF5|\xFF", r + "|" + r, 3},
        {"four-byte character and non-character kept", "\xF0\x9F\x99\x82\xEF\xBF\xBF",
         "\xF0\x9F\x99\x82\xEF\xBF\xBF", 2},
    };
    auto f = make<TextField>();
    for (const auto& c : cases) {
        f->setText(c.bytes);
        EXPECT_EQ(f->text(), c.kept) << c.what;
        EXPECT_EQ(f->length(), c.length) << c.what;
    }
}

TEST(TextLayout, BoxIsTheFieldsSizeAndGrowsNoFurtherWithText) {
    auto f = fieldWithText(numberedLines(40), 120, 80, true);
    EXPECT_DOUBLE_EQ(f->width(), 120);
    EXPECT_DOUBLE_EQ(f->height(), 80);
    EXPECT_GT(f->textHeight(), 80);
    // width() includes the scale: 120 * 2 = 240.
    f->setScaleX(2);
    EXPECT_DOUBLE_EQ(f->width(), 240);
}

TEST(TextLayout, TextSizeFollowsTheFormat) {
    auto f = fieldWithText("一二三", 400, 100, false);
    double w12 = f->textWidth(), h12 = f->textHeight();
    TextFormat big;
    big.size = 24;
    f->setTextFormat(big);
    EXPECT_NEAR(f->textWidth(), 2 * w12, 1);
    EXPECT_NEAR(f->textHeight(), 2 * h12, 2);
    TextFormat spaced = big;
    spaced.leading = 10;
    f->setText("一\n二");
    double tight = f->textHeight();
    f->setTextFormat(spaced);
    // Leading goes between lines and not after the last, so two lines grow by 10 and not by 20.
    EXPECT_NEAR(f->textHeight(), tight + 10, 0.5);
}

// The note area shows exactly 18 lines: its box is 18 lines tall plus the gutters.
class EighteenLines : public ::testing::Test {
  protected:
    EighteenLines() {
        // The height can start at 0 because the text's height does not depend on the box.
        f = fieldWithText(numberedLines(18), 300, 0, true);
        f->setSize(300, f->textHeight() + 4);
    }
    std::shared_ptr<TextField> f;
};

TEST_F(EighteenLines, MaxScrollVIsOneWhileEverythingFits) {
    EXPECT_EQ(f->numLines(), 18);
    EXPECT_EQ(f->maxScrollV(), 1);
    EXPECT_EQ(f->bottomScrollV(), 18);
    // An empty text still has one line, so the bottom line is 1 and not 0.
    f->setText("");
    EXPECT_EQ(f->maxScrollV(), 1);
    EXPECT_EQ(f->bottomScrollV(), 1);
}

TEST_F(EighteenLines, OverflowRaisesMaxScrollVLineByLine) {
    f->setText(numberedLines(19));
    EXPECT_EQ(f->maxScrollV(), 2);
    f->setText(numberedLines(30));
    EXPECT_EQ(f->maxScrollV(), 13);
    f->setScrollV(5);
    EXPECT_EQ(f->scrollV(), 5);
    EXPECT_EQ(f->bottomScrollV(), 22);
}

TEST_F(EighteenLines, ScrollVIsClamped) {
    f->setText(numberedLines(30));
    f->setScrollV(99);
    EXPECT_EQ(f->scrollV(), 13);
    EXPECT_EQ(f->bottomScrollV(), 30);
    f->setScrollV(-4);
    EXPECT_EQ(f->scrollV(), 1);
    f->setScrollV(10);
    f->setText(numberedLines(20));  // scrollV 10 is past the new maxScrollV
    // Setting a shorter text pulls the old position back to the new limit, 20 - 17 = 3.
    EXPECT_EQ(f->scrollV(), 3);
    f->setSize(300, 1000);  // now everything fits
    EXPECT_EQ(f->scrollV(), 1);
}
