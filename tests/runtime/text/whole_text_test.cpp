// A field's text layout against one Pango layout of the whole text with the same settings: every line, caret,
// hit, selection rectangle, cursor stop and pixel must come out the same, whatever the text's shape.
#include <cairo.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "text/TextLayout.h"
#include "text/Utf8.h"

using rt::Rect;
using rt::TextAlign;
using rt::TextFormat;
using rt::text::TextLayout;

namespace {

// Pango counts lengths in whole units of 1/PANGO_SCALE. That scale is 1024, a power of two, so the
// division loses nothing: 1536 units give exactly 1.5. The comparisons with == further down rest
// on this.
double px(int units) {
    return static_cast<double>(units) / PANGO_SCALE;
}

// One Pango layout of the whole text, asked the way a field asks its layout.
class OneLayout {
  public:
    // Underline ends come in as character indexes and are turned into bytes through byteOf(), so
    // the table has to be filled before setUnderline() is reached. The constructor does no more
    // layout work than setting things up; the queries below make Pango lay the text out when they
    // ask.
    OneLayout(const std::string& text, const TextFormat& format, double wrapWidth, int underlineFrom,
              int underlineTo)
        : context_(rt::text::newContext()), layout_(pango_layout_new(context_)), text_(text) {
        // Records where each character starts: UTF-8 continuation bytes have the form 10xxxxxx, so
        // any other byte opens a character. One last entry holds the size of the text. Characters
        // of 1, 2 and 3 bytes give {0, 1, 3, 6}, and an empty text gives {0}.
        for (std::size_t b = 0; b <= text_.size(); ++b)
            if (b == text_.size() || (static_cast<unsigned char>(text_[b]) & 0xC0) != 0x80)
                byteOfChar_.push_back(static_cast<int>(b));
        rt::text::LayoutSettings(format, wrapWidth).applyTo(layout_);
        pango_layout_set_text(layout_, text_.data(), static_cast<int>(text_.size()));
        // Pango attributes are placed by byte. An empty or reversed range is passed on as 0, 0,
        // which is also what a case without an underline holds by default.
        rt::text::setUnderline(layout_, underlineTo > underlineFrom ? byteOf(underlineFrom) : 0,
                               underlineTo > underlineFrom ? byteOf(underlineTo) : 0);
    }
    ~OneLayout() {
        // pango_layout_new() takes a reference of its own on the context, so the one held here has
        // to be given back as well as the layout.
        g_object_unref(layout_);
        g_object_unref(context_);
    }

    // One less than the table's size, because its last entry is the end of the text and no
    // character. An empty text has 0.
    int chars() const { return static_cast<int>(byteOfChar_.size()) - 1; }
    // The index is clamped first, so -1 means the start and anything past the last character means
    // the end of the text. Callers can pass places such as chars / 3 + 700 without a check.
    int byteOf(int index) const {
        return byteOfChar_[static_cast<std::size_t>(std::clamp(index, 0, chars()))];
    }
    // The reverse of byteOf() by binary search in the sorted table. With {0, 1, 3, 6}, byte 3
    // gives character 2; byte 2, inside a character, gives the next one, also 2. A byte beyond the
    // text would give chars() + 1, which is why indexAt() clamps.
    int indexOfByte(int byte) const {
        return static_cast<int>(std::lower_bound(byteOfChar_.begin(), byteOfChar_.end(), byte) -
                                byteOfChar_.begin());
    }

    // Lines are read top to bottom with Pango's iterator. A layout has at least one line even when
    // its text is empty, so the body runs before the first test and the result is not empty; the
    // checks index lines[lines.size() / 2] on the strength of that.
    std::vector<TextLayout::Line> lines() const {
        std::vector<TextLayout::Line> out;
        PangoLayoutIter* it = pango_layout_get_iter(layout_);
        do {
            PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
            int y0 = 0, y1 = 0;
            // The y ranges share out the whole height between the lines, spacing included, so they
            // meet without gaps, unlike the lines' own extents.
            pango_layout_iter_get_line_yrange(it, &y0, &y1);
            // The length of a Pango line leaves out the paragraph break that ends it, so "ab\ncd"
            // gives [0, 2) and [3, 5): the line feed, character 2, lies in neither.
            out.push_back({px(y0), px(y1), indexOfByte(line->start_index),
                           indexOfByte(line->start_index + line->length)});
        } while (pango_layout_iter_next_line(it));
        pango_layout_iter_free(it);
        return out;
    }
    double width() const { return px(logical().width); }
    double height() const { return px(logical().height); }
    // Trailing is 0, so the question is about the leading edge of the character. The x that comes
    // back is not used. The clamp keeps the answer an index that can be used with lines().
    int lineOf(int index) const {
        int line = 0, x = 0;
        pango_layout_index_to_line_x(layout_, byteOf(index), 0, &line, &x);
        return std::clamp(line, 0, pango_layout_get_line_count(layout_) - 1);
    }
    // Gives the caret place nearest to a point. Pango's answer is used even when the point lies
    // outside the text, since it then names the closest place; the returned flag that tells the
    // two apart is ignored.
    int indexAt(double x, double y) const {
        int byte = 0, trailing = 0;
        pango_layout_xy_to_index(layout_, static_cast<int>(std::lround(x * PANGO_SCALE)),
                                 static_cast<int>(std::lround(y * PANGO_SCALE)), &byte, &trailing);
        // Trailing is a number of characters, 0 for the leading half of a cluster and the
        // cluster's length for the other half. A letter with a combining mark hit on its far half
        // thus adds 2, which lands behind the mark and not between the two.
        return std::clamp(indexOfByte(byte) + trailing, 0, chars());
    }
    // The strong cursor is the one asked for, where text of the line's own direction would go in;
    // the weak one is left out with nullptr. The width is set to 0 as the caret is a place and not
    // a box.
    Rect caretRect(int index) const {
        PangoRectangle strong;
        pango_layout_get_cursor_pos(layout_, byteOf(index), &strong, nullptr);
        return {px(strong.x), px(strong.y), 0, px(strong.height)};
    }
    // Pango keeps one entry more than there are characters: entry i speaks of the place before
    // character i, and the last of the place after the text.
    std::vector<bool> cursorStops() const {
        int n = 0;
        const PangoLogAttr* la = pango_layout_get_log_attrs_readonly(layout_, &n);
        std::vector<bool> stops;
        for (int i = 0; i < n; ++i) stops.push_back(la[i].is_cursor_position);
        return stops;
    }
    // Rectangles come line by line from the top, and within a line in the order Pango gives them.
    // The comparison goes by position in the list, so this order counts.
    std::vector<Rect> rangeRects(int from, int to) const {
        std::vector<Rect> out;
        const auto all = lines();
        int b0 = byteOf(from), b1 = byteOf(to);
        for (std::size_t i = 0; i < all.size(); ++i) {
            // The range is cut to the line before Pango sees it. Handed an index beyond the line,
            // Pango would stretch the range to the edge of the layout. Lines the range does not
            // touch, and empty ones, end with s >= e and give no rectangle.
            int s = std::max(b0, byteOf(all[i].start)), e = std::min(b1, byteOf(all[i].end));
            if (s >= e) continue;
            int* ranges = nullptr;
            int n = 0;
            // One stretch of text can show as several pieces on a line of mixed directions. The
            // array holds n pairs of left and right edges, measured from the left edge of the
            // layout and so already shifted by the alignment; the caller owns it and frees it with
            // g_free().
            pango_layout_line_get_x_ranges(pango_layout_get_line_readonly(layout_, static_cast<int>(i)), s, e,
                                           &ranges, &n);
            for (int k = 0; k < n; ++k)
                out.push_back({px(ranges[2 * k]), all[i].top, px(ranges[2 * k + 1] - ranges[2 * k]),
                               all[i].bottom - all[i].top});
            g_free(ranges);
        }
        return out;
    }
    // Cairo's current point becomes the top-left of the layout, so the caller moves there first.
    void draw(cairo_t* cr) const { pango_cairo_show_layout(cr, layout_); }

  private:
    // Logical extents, not ink: they include line height and the advance of spaces, which the null
    // argument's ink box would miss. The result is in Pango units.
    PangoRectangle logical() const {
        PangoRectangle r;
        pango_layout_get_extents(layout_, nullptr, &r);
        return r;
    }

    // Members are initialised in the order they are declared here, and layout_ is made from
    // context_, so context_ has to stay above it.
    PangoContext* context_;
    PangoLayout* layout_;
    std::string text_;
    std::vector<int> byteOfChar_;
};

// The picture of a layout drawn as a field draws it: clipped to a box, its top-left at `origin`.
template <class Layout>
std::vector<unsigned char> picture(const Layout& layout, int w, int h, double originY) {
    // A new image surface starts out fully transparent, so pixels that neither layout paints
    // compare equal.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, 2, originY);
    layout.draw(cr);
    cairo_destroy(cr);
    // Cairo may hold back drawing; the flush makes sure that the bytes read next are complete.
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // The pixels belong to the surface and go with it, so they are copied out before it is
    // destroyed. Whole rows are taken by stride, the unit in which cairo steps from one row to the
    // next.
    std::vector<unsigned char> bytes(data, data + cairo_image_surface_get_stride(s) * h);
    cairo_surface_destroy(s);
    return bytes;
}

// Lines of notes as a teacher types them, each a little different.
std::string notes(int lines) {
    std::string s;
    for (int i = 1; i <= lines; ++i)
        s += "第" + std::to_string(i) + "課：分數的加減 3/4 + 1/8 = 7/8，下週複習" + std::string(i % 7, '!') +
             "\n";
    return s;
}

// Running English text with no line feed.
std::string prose(std::size_t bytes) {
    static const char* words[] = {"the",  "teacher", "wrote", "a",         "long", "note,",   "about",
                                  "what", "comes",   "next;", "fractions", "and",  "(their)", "sums."};
    std::string s;
    // Steps through the words by 5. As 5 and 14 share no factor, all 14 come up before the order
    // repeats: the, note, fractions, teacher and so on. Whole words are added until the size is
    // reached, so the result can run a little over `bytes`.
    for (int i = 0; s.size() < bytes; ++i) s += std::string(words[(i * 5) % 14]) + " ";
    return s;
}

// About `bytes` of text drawn at random from `parts`, the same each run.
std::string drawn(std::size_t bytes, const std::vector<std::string>& parts) {
    std::string s;
    // A fixed seed and unsigned arithmetic, which wraps at 32 bits by definition, give the same
    // text on every platform. The low 8 bits of each number are shifted away because in a
    // generator of this kind they repeat after a short cycle. Whole parts are appended, so no
    // character is cut and the text can run over `bytes`.
    std::uint32_t seed = 7;
    while (s.size() < bytes) s += parts[((seed = seed * 1664525u + 1013904223u) >> 8) % parts.size()];
    return s;
}

// Lines of a few letters and digits, each unlike the others.
std::string shortLines(int n) {
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string s;
    for (int i = 0; i < n; ++i) {
        // Writes i in base 62 with its lowest digit first: 0 is "0000", 1 is "1000" and 62 is
        // "0100". Four digits tell over 14 million lines apart. With the line feed a line takes 5
        // characters, so character 10 starts the third line; the edits below count on that.
        for (int k = 0, v = i; k < 4; ++k, v /= 62) s += digits[v % 62];
        s += '\n';
    }
    return s;
}

// Lines of 1 to `most` of the first characters of `line`, one after another.
std::string growing(const std::string& line, int most) {
    std::string s;
    // Lengths are in characters and byteOffset() turns them into bytes, so an ideograph of three
    // bytes is not cut in half. `line` needs at least `most` characters for the lines to keep
    // growing.
    for (int n = 1; n <= most; ++n) s += line.substr(0, rt::text::byteOffset(line, n)) + "\n";
    return s;
}

std::string repeat(const std::string& part, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += part;
    return s;
}

// Settings not named here keep the defaults of TextFormat. Leading may be negative, which pulls
// the lines together.
TextFormat format(double size, TextAlign align = TextAlign::left, double leading = 0) {
    TextFormat f;
    f.size = size;
    f.align = align;
    f.leading = leading;
    return f;
}

// Gives the cases a face other than the default one, so that kerning, ligatures and characters
// borrowed from another font come into play.
TextFormat serifItalic(double size) {
    TextFormat f = format(size);
    f.font = "DejaVu Serif";
    f.italic = true;
    return f;
}

// One text with its settings. Underline ends are character indexes, and equal ones mean no
// underline; a wrapWidth of 0 means no wrapping. `what` labels a failure.
struct Case {
    const char* what;
    std::string text;
    TextFormat format;
    double wrapWidth;
    int underlineFrom = 0, underlineTo = 0;
};

// The texts are chosen for how they could go wrong when laid out in pieces: where a script or
// direction is carried over from other text, where a line breaks inside a long run, and where
// equal paragraphs stand in different surroundings.
std::vector<Case> cases() {
    // Ends in a space, so that repeats of it stay separate words and lines can break between them.
    const std::string hebrew = "שלום עולם, זה שיעור ארוך על שברים ";
    // A size such as 150 << 10 is in bytes, here 153600. When adding a text with hex escapes,
    // don't let a digit or a letter from a to f follow one directly: C++ takes every hex digit
    // that follows into the escape, so such text has to start a new literal.
    return {
        {"lines of notes in the whiteboard's area", notes(300), format(16), 676},
        {"a year of notes, laid out on helper threads as well", notes(2000), format(16), 676},
        {"a paragraph of Chinese too long for one piece",
         repeat("天地玄黃宇宙洪荒，日月盈昃辰宿列張。", 5500), format(16), 676},
        {"the notes underlined across many lines", notes(120), format(16), 676, 700, 2900},
        {"one unbroken word", std::string(6000, 'a'), format(16), 676},
        {"one unbroken word in a narrow box", std::string(2500, 'm'), format(12), 98},
        {"a word of kerned pairs and ligatures in another face", repeat("Tjaffi,", 800), serifItalic(17),
         230},
        {"a letter, then a run of digits: no line of it starts with a script of its own",
         "a" + repeat("1234567890", 300), format(16), 176},
        // Runs of characters of no script of their own: each takes the script of the text around it.
        {"a run of one digit", std::string(6000, '7'), format(16), 676},
        {"a run of less-than signs", std::string(6000, '<'), format(16), 676},
        {"a run of spaces between two letters", "a" + std::string(8000, ' ') + "a", format(16), 676},
        {"a run of emoji", repeat("\xF0\x9F\x98\x80", 2500) + repeat("1\xEF\xB8\x8F\xE2\x83\xA3", 300),
         format(16), 676},
        {"digits that take the script of the ideographs after them", repeat("1234567890", 500) + "中文",
         format(16), 300},
        {"digits after ideographs, then letters", "中" + repeat("1234567890", 500) + "abc", format(16), 300},
        {"dashes and slashes between scripts", "中" + std::string(4000, '-') + "ab" + std::string(3000, '/'),
         format(14), 250},
        {"a bracket opened in one script and closed in another",
         "（abc" + repeat("12345 ", 800) + "）中文" + repeat("(中 ", 600) + "x)", format(16), 300},
        {"lines of digits after words, then a word of digits, right aligned",
         prose(200) + "\n" + repeat("12 34 56\n", 300) + "x" + repeat("1,234.5", 400),
         format(16, TextAlign::right), 300},
        {"a word of accented letters, then running text", repeat("e\xCC\x81", 1500) + " " + prose(3000),
         format(14), 300},
        {"running text with a long token, centred, odd leading",
         prose(2500) + std::string(1800, 'x') + prose(2500) + "\r\n" + notes(40) + "\r\r\n\xE2\x80\xA9" +
             "\tone\xE2\x80\xA8two\n\n",
         format(15, TextAlign::center, 3), 300},
        {"right to left paragraphs and neutral ones between them, right aligned, negative leading",
         repeat(repeat(hebrew, 30) + "\n" + repeat("12 34 56\n", 40) + prose(1500) + "\n" +
                    repeat("78 90\n", 40) + repeat(hebrew, 3) + "\n",
                3),
         format(14, TextAlign::right, -3), 400},
        {"numbers only: no strong direction", repeat("12345 67890\n", 300), format(14), 200},
        {"a long paragraph of numbers after a right-to-left line takes its direction",
         hebrew + "\n" + repeat("12 34 56 ", 700), format(14), 300},
        {"a long paragraph of numbers before the first right-to-left one takes its direction",
         repeat("12 34 56 ", 700) + "\n" + hebrew, format(14), 300},
        {"lines of numbers before the first right-to-left one take its direction",
         "\n\n" + repeat("12 34\n", 300) + hebrew, format(14), 300},
        // Paragraphs and windows that are laid out once and taken again, and ones that only look alike.
        {"lines that come again and again, and empty ones, laid out on helper threads as well",
         repeat("第1課\n\n\n分數的加減\n\t 3/4 \n\r\n" + notes(3), 1500), format(16), 676},
        {"the same lines after left-to-right and after right-to-left paragraphs",
         repeat("abc\n" + repeat("12 34\n\n", 30) + hebrew + "\n" + repeat("12 34\n\n", 30), 12), format(14),
         300},
        {"the same line ended by each kind of line break", repeat("ab\nab\r\nab\rab\xE2\x80\xA9", 300) + "ab",
         format(16), 300},
        {"a run that repeats and breaks off, then repeats again",
         repeat("ab", 4000) + "X" + repeat("ab", 4000), format(16), 300},
        {"a sentence repeated with no line feed",
         repeat("第三單元：分數的加減 3/4 + 1/8 = 7/8，下週複習。 ", 400), format(16), 676},
        {"words of two scripts repeated with no line feed", repeat("中文 abc ", 1500), format(16), 300},
        {"brackets of two scripts repeated with no line feed", repeat("(中 a) ", 1500), format(16), 300},
        // A paragraph this long is laid out as chains of windows from guessed line starts on helper threads.
        // (One Pango layout of a paragraph of more than 200 KiB or so comes out as one line.)
        {"150 KiB of one paragraph that never repeats, in chains of windows",
         drawn(150 << 10, {"天", "地", "玄", "黃", "宇", "宙", "，", "。", " the ", "note ", "3/4", "、"}),
         format(16), 676},
        {"150 KiB of English words, whose chains of windows meet soon",
         drawn(150 << 10, {"the ", "teacher ", "wrote ", "a ", "long ", "note, ", "about ", "fractions. "}),
         format(16), 676},
        {"words all as wide as each other, whose chains of windows seldom meet",
         drawn(150 << 10, {"天地玄 ", "宇宙洪 ", "日月盈 ", "辰宿列 "}), format(16), 300},
        {"a long paragraph of Hebrew words and numbers, right aligned",
         drawn(12 << 10, {"שלום ", "עולם ", "המורה ", "כתב, ", "הערה ", "ארוכה ", "על ", "3/4 ", "12.5% "}),
         format(16, TextAlign::right), 300},
        {"150 KiB of one paragraph of Arabic words, which join, and numbers, in chains of windows",
         drawn(150 << 10,
               {"مرحبا ", "بالعالم ", "المعلم ", "كتب، ", "ملاحظة ", "طويلة ", "3/4 ", "$5 ", "؟ "}),
         format(16), 300},
        {"Hebrew and Arabic words, numbers of both kinds, runs of signs and spaces across the starts of "
         "lines",
         drawn(12 << 10, {"שלום ", "مرحبا ", "עולם ", std::string(70, ' '), "! ? ", std::string(50, '-'),
                          "— ", "(3) ", "١٢٣ ", "$5 "}),
         format(16), 300},
        {"Hebrew words with Latin words and digits inside",
         drawn(12 << 10, {"שלום ", "עולם ", "the ", "note ", "3/4 ", "12 ", "(a) "}), format(16), 300},
        {"Hebrew words with brackets that open on one line and close on another, round Hebrew, Latin and "
         "numbers",
         drawn(12 << 10, {"שלום ", "עולם ", "(המורה ", "כתב) ", "[the ", "note] ", "(3/4 ", "12) ", "הערה "}),
         format(16), 300},
        {"a run of spaces underlined in its middle", "a" + std::string(9000, ' ') + "a", format(16), 676,
         4000, 4003},
        {"no wrapping", notes(300), format(16, TextAlign::left, 2), 0},
        {"no wrapping, centred", notes(120), format(16, TextAlign::center), 0},
        // Short paragraphs that are one line whatever their glyphs are placed without being laid out; those
        // that nearly are, are laid out.
        {"short lines, each unlike the others, laid out on helper threads as well", shortLines(14000),
         format(16), 676},
        {"lines from one letter to more than a line, in a box a few words wide",
         growing(repeat("mi Wa", 12), 50), format(16), 300},
        {"lines from one ideograph to more than a line", growing(repeat("天地玄黃宇宙洪荒，", 5), 40),
         format(16), 300},
        {"short lines of bopomofo, kana, full-width signs and spaces; a tab, a mark, an emoji, a character "
         "of another font, a right-to-left word, each line break",
         repeat(
             "ㄅㄆㄇ、「中文」！\nカナかな〜\nＡＢＣ１２３。\na b\n   \n中\xE3\x80\x80文\nab\tcd\ne\xCC\x81\n"
             "ab\xF0\x9F\x98\x80\n"
             "ab\xE0\xB8\x81\nab\r\ncd\ref\xE2\x80\xA9\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\n12 34\n",
             40),
         format(16), 676},
        {"short lines of letters and ideographs in a Latin face, the ideographs from another font",
         repeat("abc\n中文\nab中\n中ab\n", 150), serifItalic(16), 300},
        {"an empty text", "", format(16), 676},
        {"one line feed", "\n", format(16), 676},
    };
}

// Every line, caret, hit, selection rectangle, cursor stop and pixel of `layout` against one layout of its
// whole text.
void expectAsOneLayout(const TextLayout& layout, const Case& c) {
    {
        // The reference gets the very arguments the layout under test was given. It is built
        // afresh for each call, so nothing from an earlier text or edit can reach it.
        const OneLayout whole(c.text, c.format, c.wrapWidth, c.underlineFrom, c.underlineTo);
        const int chars = whole.chars();

        const auto lines = whole.lines();
        // Has to hold before going on, since the loop below asks both sides for the same line
        // numbers. A failed ASSERT leaves this function alone; the caller carries on.
        ASSERT_EQ(layout.lineCount(), static_cast<int>(lines.size()));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto a = layout.line(static_cast<int>(i));
            const auto& b = lines[i];
            // Tops and bottoms are compared exactly, with no tolerance. The first line that
            // differs ends the check, because everything measured from it would differ too and
            // bury the cause.
            ASSERT_TRUE(a.top == b.top && a.bottom == b.bottom && a.start == b.start && a.end == b.end)
                << "line " << i << ": " << a.top << ".." << a.bottom << " [" << a.start << ", " << a.end
                << ") against " << b.top << ".." << b.bottom << " [" << b.start << ", " << b.end << ")";
        }
        EXPECT_EQ(layout.width(), whole.width());
        EXPECT_EQ(layout.height(), whole.height());

        // Places spread over the text, and where lines start and end: all of them in a short text.
        const int step = std::max(1, chars / 1500);
        // Both steps are at least 1, so small texts are checked in full: below 3000 characters
        // each one is a place, below 120 lines each line is used. A text of 301 lines takes every
        // fifth.
        const std::size_t lineStep = std::max<std::size_t>(1, lines.size() / 60);
        const auto stops = whole.cursorStops();
        // Misses are counted and reported once per kind, so a layout that is wrong throughout
        // gives a few messages and not thousands.
        int lineMisses = 0, cursorMisses = 0, caretMisses = 0;
        std::vector<int> places;
        for (int i = 0; i < chars; i += step) places.push_back(i);
        // Line edges are added by themselves because the even steps would mostly miss them, and a
        // place where one line ends and the next begins is where two answers are easiest to
        // confuse.
        for (std::size_t k = 0; k < lines.size(); k += lineStep)
            places.insert(places.end(), {lines[k].start, lines[k].end});
        // The place after the last character, which the loop over i < chars leaves out.
        places.push_back(chars);
        for (int i : places) {
            lineMisses += layout.lineOf(i) != whole.lineOf(i);
            // Finds the neighbouring stops by walking over places that are none. For a letter and
            // its combining mark, place 1 is no stop, so from 0 the next one is 2 and from 2 the
            // previous one is 0. At the ends of the text the walk is cut off: from `chars` the
            // next place is `chars`, from 0 the previous one is 0.
            int next = i + 1, previous = i - 1;
            while (next < chars && !stops[static_cast<std::size_t>(next)]) ++next;
            while (previous > 0 && !stops[static_cast<std::size_t>(previous)]) --previous;
            cursorMisses += layout.nextCursor(i) != std::min(next, chars);
            cursorMisses += layout.previousCursor(i) != std::max(previous, 0);
            Rect a = layout.caretRect(i), b = whole.caretRect(i);
            caretMisses += a.x != b.x || a.y != b.y || a.height != b.height;
        }
        EXPECT_EQ(lineMisses, 0);
        EXPECT_EQ(cursorMisses, 0);
        EXPECT_EQ(caretMisses, 0);

        // Points on each line's top edge and across its middle, above the text and below it.
        int hitMisses = 0;
        // The points reach past the wider of box and text, so hits to the right of a line's end
        // are tried too. Without wrapping the width of the text decides.
        const double right = std::max(c.wrapWidth, whole.width()) + 12;
        std::vector<double> ys{-3, whole.height() + 5};
        for (std::size_t k = 0; k < lines.size(); k += lineStep)
            ys.insert(ys.end(), {lines[k].top, (lines[k].top + lines[k].bottom) / 2});
        // With `right` at 688 the x values run from -4 in steps of about 76.4 to 684, which makes
        // ten columns, the first left of the text and the last right of it.
        for (double y : ys)
            for (double x = -4; x < right; x += right / 9)
                hitMisses += layout.indexAt(x, y) != whole.indexAt(x, y);
        EXPECT_EQ(hitMisses, 0);

        // Whole selections, and one seen through a box over a few lines in the middle.
        const double boxTop = lines[lines.size() / 2].top + 3, boxBottom = boxTop + 60;
        // Each entry is from, to, top, bottom; infinite edges mean no box. In a short text chars /
        // 3 + 700 lies past the end, which tests that the range is cut there.
        for (auto [from, to, top, bottom] : {std::tuple{0, chars, -HUGE_VAL, HUGE_VAL},
                                             {chars / 3, chars / 3 + 700, -HUGE_VAL, HUGE_VAL},
                                             {chars / 2, chars / 2 + 1, -HUGE_VAL, HUGE_VAL},
                                             {0, chars, boxTop, boxBottom}}) {
            const auto a = layout.rangeRects(from, to, top, bottom);
            auto b = whole.rangeRects(from, to);
            // The reference knows no box, so its rectangles outside are removed here. One that
            // merely touches an edge stays, and rangeRects() has to draw the line in the same
            // place. The captures make copies under the same names, as not every compiler lets a
            // lambda capture a structured binding directly.
            std::erase_if(b, [top = top, bottom = bottom](const Rect& r) {
                return r.y + r.height < top || r.y > bottom;
            });
            // Sizes have to agree before b is indexed by positions of a.
            ASSERT_EQ(a.size(), b.size()) << from << " to " << to;
            for (std::size_t k = 0; k < a.size(); ++k)
                EXPECT_TRUE(a[k].x == b[k].x && a[k].y == b[k].y && a[k].width == b[k].width &&
                            a[k].height == b[k].height)
                    << "rectangle " << k << " of " << from << " to " << to;
        }

        // Drawn at the top, in the middle and at the end, as a scrolled field shows it.
        const int w = static_cast<int>(right) + 8, h = 160;
        for (std::size_t top : {std::size_t{0}, lines.size() / 2, lines.size() - 1}) {
            // Moves the chosen line to 2 pixels below the top edge: a line at 400 gives an origin
            // of -398, and everything above it is clipped away.
            const double originY = 2 - lines[top].top;
            // The bytes are compared inside EXPECT_TRUE, so a failure names the line drawn from
            // and does not print pixel values.
            EXPECT_TRUE(picture(layout, w, h, originY) == picture(whole, w, h, originY))
                << "drawn from line " << top;
        }
    }
}

}  // namespace

TEST(WholeText, PiecesLayOutAsOneLayoutOfTheWholeText) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        // A new layout for each case, so this test covers the first update alone; replacing text
        // in a layout that already has some is left to the next test.
        TextLayout layout;
        layout.update(c.text, c.format, c.wrapWidth, c.underlineFrom, c.underlineTo);
        expectAsOneLayout(layout, c);
    }
}

// An edit lays out again only the paragraphs it reaches: what comes out is one layout of the new text all the
// same, wherever the edit falls and whatever it does to the paragraphs.
TEST(WholeText, AnEditLaysOutAsOneLayoutOfTheNewText) {
    // Replaces the characters [from, to) by `text`: equal ends insert, an empty text deletes.
    // Positions count in the text as the edits before it left it.
    struct Edit {
        int from, to;  // characters of the text before the edit
        std::string text;
        int underlineFrom = 0, underlineTo = 0;  // characters of the text after it
    };
    struct EditCase {
        const char* what;
        std::string text;
        TextFormat format;
        double wrapWidth;
        std::vector<Edit> edits;  // one after another
    };
    const std::string year = notes(900);
    // Edits are placed by character, and the notes mix characters of one and three bytes, so the
    // size of the string would not do.
    const int yearChars = rt::text::charCount(year);
    const int mid = yearChars / 2;
    const std::string digits = repeat("1234567890", 700);
    // The notes end in a line feed, so the second prose is a paragraph of its own: two long
    // paragraphs with thirty short ones between them.
    const std::string para = prose(4000) + "\n" + notes(30) + prose(3000);
    // Several cases end where they began, so going back is tested too. In the first, 字 goes in at
    // mid and x at mid + 1, then [mid, mid + 2) takes both out. In the one of short lines, 8 and
    // then 20 letters go in at 10, and [10, 38) removes all 28.
    const EditCase edits[] = {
        {"a character typed inside a paragraph, and taken back",
         year,
         format(16),
         676,
         {{mid, mid, "字"}, {mid + 1, mid + 1, "x"}, {mid, mid + 2, ""}}},
        {"two paragraphs joined, then split again",
         year,
         format(16),
         676,
         {{mid + 3, mid + 3, ""}, {mid, mid + 40, ""}, {mid + 5, mid + 5, "\n"}}},
        {"a paste of many lines, then a delete across paragraphs",
         year,
         format(16),
         676,
         {{mid, mid, notes(60)}, {mid - 700, mid + 2500, ""}}},
        {"the first and the last character, everything, and into nothing",
         notes(40),
         format(16),
         676,
         {{0, 0, "x"},
          {0, 1, ""},
          {rt::text::charCount(notes(40)), rt::text::charCount(notes(40)), "end"},
          {0, rt::text::charCount(notes(40)) + 3, ""},
          {0, 0, notes(20)}}},
        {"a long paragraph typed into and split",
         para,
         format(16),
         676,
         {{1500, 1500, "word "}, {2500, 2501, ""}, {1000, 1000, "\n"}, {6000, 6000, "（中文）"}}},
        {"a run of digits typed into, then a letter before it",
         digits,
         format(16),
         300,
         {{3500, 3500, "7"}, {3000, 3010, ""}, {100, 100, "a"}, {5000, 5000, "<>"}}},
        {"a letter and a run of digits: digits typed into it, and a bracket",
         "a" + digits + "中",
         format(16),
         300,
         {{4000, 4000, "42"}, {2000, 2000, "("}, {6000, 6000, ")"}}},
        {"the composition underlined as it grows",
         year,
         format(16),
         676,
         {{mid, mid, "ㄓ", mid, mid + 1}, {mid, mid + 1, "ㄓㄨ", mid, mid + 2}, {mid, mid + 2, "中", 0, 0}}},
        {"a right-to-left letter in a text of numbers",
         repeat("12 34\n", 400),
         format(16),
         300,
         {{600, 600, "ש"}, {600, 601, ""}}},
        {"a repeating run typed into near its top, the lines after it moving on",
         repeat("ab", 6000),
         format(16),
         300,
         {{100, 100, "x"}, {5000, 5000, "yy"}, {100, 101, ""}}},
        {"words of two scripts repeated, typed into in either",
         repeat("中文 abc ", 1500),
         format(16),
         300,
         {{50, 50, "字"}, {6000, 6000, "q"}, {50, 51, ""}}},
        {"a run of spaces typed into in another script, and taken back",
         "a" + std::string(20000, ' ') + "a",
         format(16),
         676,
         {{3000, 3000, "字"}, {3000, 3001, ""}}},
        {"short lines typed into: one past what is sure to fit and on until it wraps, a tab and an emoji",
         shortLines(3000),
         format(16),
         300,
         {{10, 10, "mmmmmmmm"},
          {10, 10, "mmmmmmmmmmmmmmmmmmmm"},
          {5000, 5000, "\t"},
          {8000, 8000, "\xF0\x9F\x98\x80"},
          {10, 38, ""}}},
        {"a long right-to-left paragraph typed into near its start and near its end",
         drawn(20 << 10, {"שלום ", "עולם ", "המורה ", "כתב ", "הערה ", "3/4 ", "مرحبا "}),
         format(16),
         300,
         {{40, 40, "א"},
          {12000, 12000, "ב 7"},
          {12000, 12003, ""},
          {41, 41, " 12"},
          {11990, 11990, "ש"},
          {60, 60, "abc"}}},
        {"right-to-left paragraphs, one of them edited",
         repeat("שלום עולם\n12 34\n", 200),
         format(14),
         300,
         {{1200, 1200, "abc"}, {1205, 1210, ""}}},
    };
    for (const EditCase& c : edits) {
        SCOPED_TRACE(c.what);
        TextLayout layout;
        // The starting text is laid out in full first; the edits then work on the state this
        // leaves behind.
        layout.update(c.text, c.format, c.wrapWidth);
        // A plain string that gets the same edits as the layout. It is the source of the
        // reference, so a mistake in the layout's own text cannot hide.
        std::string text = c.text;
        int step = 0;
        for (const Edit& e : c.edits) {
            SCOPED_TRACE(step++);
            // Both offsets are worked out before the text changes, since from and to count
            // characters of the old text.
            const std::size_t b = rt::text::byteOffset(text, e.from), end = rt::text::byteOffset(text, e.to);
            text.replace(b, end - b, e.text);
            layout.replace(e.from, e.to, e.text, e.underlineFrom, e.underlineTo);
            // If the texts differ, comparing the layouts says nothing. This ASSERT stands in the
            // test body, so it ends the whole test and not just the case.
            ASSERT_EQ(layout.text(), text);
            // Checked after every edit, so an error shows at the step that made it. The underline
            // ends are those of this edit and count in the new text; an edit that names none
            // expects the underline gone.
            expectAsOneLayout(layout, {c.what, text, c.format, c.wrapWidth, e.underlineFrom, e.underlineTo});
        }
    }
}
