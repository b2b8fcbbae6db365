/*
 * Draws fields into Cairo images in memory and judges the picture by its dark pixels: how many
 * there are and how far they reach. Comparing counts and extents rather than exact images leaves
 * room for differences between fonts. A new image is transparent and drawing does not clear it
 * first, so each picture to be compared gets its own canvas.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "TextFixture.h"
#include "rt/TextField.h"

using namespace rt;

namespace {

// An ARGB image that a field draws itself into, in its own coordinates.
class Canvas {
  public:
    Canvas(int w, int h)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h), cairo_surface_destroy),
          w_(w),
          h_(h) {}

    void draw(const TextField& f) {
        cairo_t* cr = cairo_create(surface_.get());
        f.drawContent(cr);
        cairo_destroy(cr);
        // Cairo must finish pending drawing before the pixel memory is read directly.
        cairo_surface_flush(surface_.get());
    }

    std::uint32_t pixel(int x, int y) const {
        auto* data = cairo_image_surface_get_data(surface_.get());
        int stride = cairo_image_surface_get_stride(surface_.get());
        // The stride is in bytes and may exceed w * 4. A pixel is one 32-bit value in the
        // machine's byte order with alpha in the top byte, so it is read whole and then shifted.
        return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
    }
    // Opaque enough and dark: ink of black text.
    bool dark(int x, int y) const {
        std::uint32_t p = pixel(x, y);
        int a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // An untouched pixel is 0, which is black by its colours alone; the alpha test keeps it
        // from counting as ink.
        return a > 128 && r < 100 && g < 100 && b < 100;
    }

    struct Ink {
        int count = 0;
        // The starting values lie outside any image, so the first dark pixel sets all four bounds.
        // The bounds are inclusive: ink from 3 to 5 is 5 - 3 + 1 = 3 wide.
        int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
        int width() const { return count ? maxX - minX + 1 : 0; }
        int height() const { return count ? maxY - minY + 1 : 0; }
    };
    // The end coordinates are exclusive and are cut to the image; the start must not be negative.
    Ink ink(int x0, int y0, int x1, int y1) const {
        Ink in;
        for (int y = y0; y < y1 && y < h_; ++y)
            for (int x = x0; x < x1 && x < w_; ++x)
                if (dark(x, y)) {
                    ++in.count;
                    in.minX = std::min(in.minX, x), in.maxX = std::max(in.maxX, x);
                    in.minY = std::min(in.minY, y), in.maxY = std::max(in.maxY, y);
                }
        return in;
    }
    Ink ink() const { return ink(0, 0, w_, h_); }
    // Whether anything at all was painted at a pixel.
    bool painted(int x, int y) const { return (pixel(x, y) >> 24) != 0; }

  private:
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface_;
    int w_, h_;
};

std::shared_ptr<TextField> bigText(const std::string& text, double w, double h) {
    auto f = make<TextField>();
    TextFormat fmt;
    fmt.size = 40;
    f->setTextFormat(fmt);
    f->setSize(w, h);
    f->setText(text);
    return f;
}

}  // namespace

TEST(TextRender, TextIsInkedInsideTheBoxAndNowhereElse) {
    auto f = bigText("國語", 200, 60);
    f->setBackground(true);
    Canvas c(300, 100);
    c.draw(*f);
    auto text = c.ink(0, 0, 200, 60);
    EXPECT_GT(text.count, 200);
    // Text starts 2 px inside the box; the extra 1 allows for a partly covered edge pixel.
    EXPECT_LE(text.maxX, 2 + static_cast<int>(f->textWidth()) + 1);
    EXPECT_TRUE(c.painted(150, 30));   // white background inside the box
    EXPECT_FALSE(c.painted(250, 30));  // nothing outside it
    EXPECT_FALSE(c.painted(100, 80));
}

TEST(TextRender, TraditionalChineseUsesARealGlyph) {
    // "一" is one flat stroke; a missing-glyph box would be as tall as it is wide.
    auto f = bigText("一", 100, 60);
    Canvas c(100, 60);
    c.draw(*f);
    auto in = c.ink();
    ASSERT_GT(in.count, 0);
    EXPECT_GT(in.width(), 3 * in.height());
}

TEST(TextRender, DrawingIsClippedToTheBox) {
    // Eight characters of 40 px need about 320 px, far more than the box, and the canvas is wide
    // enough to show any that spill over. The red border is too bright to count as ink.
    auto f = bigText("一一一一一一一一", 60, 60);
    f->setBorder(true);
    f->setBorderColor(0xFF0000);
    Canvas c(400, 60);
    c.draw(*f);
    EXPECT_GT(c.ink(0, 0, 60, 60).count, 0);
    EXPECT_EQ(c.ink(60, 0, 400, 60).count, 0);
    EXPECT_EQ(c.pixel(0, 30), 0xFFFF0000u);  // the border, opaque red
}

TEST(TextRender, ScrolledFieldShowsItsLaterLines) {
    auto f = bigText("一\n\n\n二", 100, 60);
    // Turning multiline on after the text was set still lets its breaks open lines.
    f->setMultiline(true);
    Canvas top(100, 60);
    top.draw(*f);
    f->setScrollV(f->maxScrollV());
    Canvas bottom(100, 60);
    bottom.draw(*f);
    // "一" is wide and flat, "二" has two strokes: taller ink.
    EXPECT_LT(top.ink().height(), bottom.ink().height());
}

class CompositionRender : public texttest::FieldTest {};

TEST_F(CompositionRender, CompositionIsShownAtTheCaretUnderlined) {
    TextFormat fmt;
    fmt.size = 30;
    field->setTextFormat(fmt);
    focus();
    // The caret is ink as well, so this picture is the baseline. The margin of 100 pixels asks for
    // more than a moved caret could add.
    Canvas caretOnly(300, 100);
    caretOnly.draw(*field);
    h.player().textEditing("中文", 2);
    Canvas composing(300, 100);
    composing.draw(*field);
    EXPECT_GT(composing.ink().count, caretOnly.ink().count + 100);
    EXPECT_EQ(field->text(), "");
    // An empty composition ends it, and the ink returns to the caret's alone.
    h.player().textEditing("", 0);
    Canvas ended(300, 100);
    ended.draw(*field);
    EXPECT_EQ(ended.ink().count, caretOnly.ink().count);
}

TEST_F(CompositionRender, CaretAndSelectionShowOnlyWhileFocused) {
    field->setText("abc");
    Canvas unfocused(300, 100);
    unfocused.draw(*field);
    focus();
    Canvas focused(300, 100);
    focused.draw(*field);
    EXPECT_GT(focused.ink().count, unfocused.ink().count);  // the caret
    field->setSelection(0, 3);
    Canvas selected(300, 100);
    selected.draw(*field);
    EXPECT_TRUE(selected.painted(4, 8));  // the highlight behind the text
    // The same pixel is bare without focus, so what was painted there is the highlight and not
    // part of a letter.
    EXPECT_FALSE(unfocused.painted(4, 8));
}
