#include "TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Utf8.h"

namespace rt::text {

namespace {

constexpr const char* kFallbackFamilies = "Noto Sans CJK TC,Noto Sans CJK SC,sans-serif";

double px(int pangoUnits) {
    return static_cast<double>(pangoUnits) / PANGO_SCALE;
}
int units(double pixels) {
    return static_cast<int>(std::lround(pixels * PANGO_SCALE));
}

PangoAlignment alignmentOf(TextAlign a) {
    switch (a) {
        case TextAlign::center:
            return PANGO_ALIGN_CENTER;
        case TextAlign::right:
            return PANGO_ALIGN_RIGHT;
        case TextAlign::left:
            break;
    }
    return PANGO_ALIGN_LEFT;
}

}  // namespace

PangoContext* newContext() {
    PangoContext* ctx = pango_font_map_create_context(pango_cairo_font_map_get_default());
    // Unhinted metrics, so a layout measures the same whatever surface or scale it is drawn on later.
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(ctx, opts);
    cairo_font_options_destroy(opts);
    pango_context_set_language(ctx, pango_language_from_string("zh-tw"));
    return ctx;
}

void setUnderline(PangoLayout* layout, int start, int end) {
    PangoAttrList* attrs = pango_attr_list_new();
    if (end > start) {
        PangoAttribute* u = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
        u->start_index = static_cast<guint>(start);
        u->end_index = static_cast<guint>(end);
        pango_attr_list_insert(attrs, u);  // the list takes it
    }
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
}

LayoutSettings::LayoutSettings(const TextFormat& format, double wrapWidth)
    : font_(pango_font_description_new()) {
    std::string families = format.font.empty() ? kFallbackFamilies : format.font + "," + kFallbackFamilies;
    pango_font_description_set_family(font_, families.c_str());
    double size = std::isfinite(format.size) ? std::clamp(format.size, 1.0, 1000.0) : 12.0;
    pango_font_description_set_absolute_size(font_, size * PANGO_SCALE);
    pango_font_description_set_weight(font_, format.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font_, format.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    double leading = std::isfinite(format.leading) ? std::clamp(format.leading, -size / 2, 1000.0) : 0.0;
    spacing_ = units(leading);
    alignment_ = alignmentOf(format.align);
    wrapWidth_ = wrapWidth > 0 && std::isfinite(wrapWidth) ? units(std::min(wrapWidth, 1e6)) : -1;
}

LayoutSettings::~LayoutSettings() {
    pango_font_description_free(font_);
}

void LayoutSettings::applyTo(PangoLayout* layout) const {
    pango_layout_set_font_description(layout, font_);
    pango_layout_set_spacing(layout, spacing_);
    pango_layout_set_alignment(layout, static_cast<PangoAlignment>(alignment_));
    pango_layout_set_width(layout, wrapWidth_);
    if (wrapWidth_ > 0) pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
}

TextLayout::TextLayout() : context_(newContext()), layout_(pango_layout_new(context_)) {
    update({}, TextFormat{}, 0);
}

TextLayout::~TextLayout() {
    g_object_unref(layout_);
    g_object_unref(context_);
}

void TextLayout::update(const std::string& utf8, const TextFormat& format, double wrapWidth,
                        int underlineFrom, int underlineTo) {
    text_ = utf8;
    chars_ = charCount(text_);

    LayoutSettings(format, wrapWidth).applyTo(layout_);
    pango_layout_set_text(layout_, text_.data(), static_cast<int>(text_.size()));

    setUnderline(layout_, underlineTo > underlineFrom ? byteOf(underlineFrom) : 0,
                 underlineTo > underlineFrom ? byteOf(underlineTo) : 0);

    lines_.clear();
    // Line starts only grow, so one walk over the text turns their byte offsets into characters.
    int walkedBytes = 0, walkedChars = 0;
    auto charAt = [&](int byte) {
        byte = std::clamp(byte, walkedBytes, static_cast<int>(text_.size()));
        walkedChars += charCount(std::string_view(text_).substr(
            static_cast<std::size_t>(walkedBytes), static_cast<std::size_t>(byte - walkedBytes)));
        walkedBytes = byte;
        return walkedChars;
    };
    PangoLayoutIter* it = pango_layout_get_iter(layout_);
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
        int y0 = 0, y1 = 0;
        pango_layout_iter_get_line_yrange(it, &y0, &y1);
        int start = charAt(line->start_index);
        int end = charAt(line->start_index + line->length);
        lines_.push_back({px(y0), px(y1), start, end});
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);

    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    width_ = px(logical.width);
    height_ = px(logical.height);

    int n = 0;
    const PangoLogAttr* la = pango_layout_get_log_attrs_readonly(layout_, &n);
    cursorStops_.assign(static_cast<std::size_t>(n), false);
    for (int i = 0; i < n; ++i) cursorStops_[static_cast<std::size_t>(i)] = la[i].is_cursor_position;
}

int TextLayout::byteOf(int index) const {
    return static_cast<int>(byteOffset(text_, std::clamp(index, 0, chars_)));
}

int TextLayout::indexOfByte(int byte) const {
    byte = std::clamp(byte, 0, static_cast<int>(text_.size()));
    return charCount(std::string_view(text_).substr(0, static_cast<std::size_t>(byte)));
}

int TextLayout::lineOf(int index) const {
    int line = 0, x = 0;
    pango_layout_index_to_line_x(layout_, byteOf(index), 0, &line, &x);
    return std::clamp(line, 0, lineCount() - 1);
}

int TextLayout::indexAt(double x, double y) const {
    int byte = 0, trailing = 0;
    pango_layout_xy_to_index(layout_, units(x), units(y), &byte, &trailing);
    // A point past the middle of a character puts the caret after it (Pango never does so past a line
    // break).
    return std::clamp(indexOfByte(byte) + trailing, 0, chars_);
}

Rect TextLayout::caretRect(int index) const {
    PangoRectangle strong;
    pango_layout_get_cursor_pos(layout_, byteOf(index), &strong, nullptr);
    return {px(strong.x), px(strong.y), 0, px(strong.height)};
}

int TextLayout::nextCursor(int index) const {
    int i = std::clamp(index, 0, chars_);
    if (i >= chars_) return chars_;
    ++i;
    while (i < chars_ && !cursorStops_[static_cast<std::size_t>(i)]) ++i;
    return i;
}

int TextLayout::previousCursor(int index) const {
    int i = std::clamp(index, 0, chars_);
    if (i <= 0) return 0;
    --i;
    while (i > 0 && !cursorStops_[static_cast<std::size_t>(i)]) --i;
    return i;
}

std::vector<Rect> TextLayout::rangeRects(int from, int to) const {
    std::vector<Rect> out;
    if (to <= from) return out;
    int b0 = byteOf(from), b1 = byteOf(to);
    for (int i = 0; i < lineCount(); ++i) {
        const Line& l = lines_[static_cast<std::size_t>(i)];
        int ls = byteOf(l.start), le = byteOf(l.end);
        int s = std::max(b0, ls), e = std::min(b1, le);
        if (s >= e) continue;
        PangoLayoutLine* line = pango_layout_get_line_readonly(layout_, i);
        int* ranges = nullptr;
        int n = 0;
        pango_layout_line_get_x_ranges(line, s, e, &ranges, &n);
        for (int k = 0; k < n; ++k)
            out.push_back(
                {px(ranges[2 * k]), l.top, px(ranges[2 * k + 1] - ranges[2 * k]), l.bottom - l.top});
        g_free(ranges);
    }
    return out;
}

void TextLayout::draw(_cairo* cr) const {
    pango_cairo_show_layout(cr, layout_);
}

}  // namespace rt::text
