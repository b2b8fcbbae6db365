#include "TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "TextPieces.h"
#include "Utf8.h"

namespace rt::text {

namespace {

constexpr const char* kFallbackFamilies = "Noto Sans CJK TC,Noto Sans CJK SC,sans-serif";

// The Pango layouts kept at most: those laid out first (the top of the text), then those drawn or asked last.
constexpr int kKeptLayouts = 32;
constexpr int kKeptAfterUpdate = 8;
// Lines are drawn when their box comes this many font sizes near the clip or closer; ink that reaches
// further out of its line's box (marks stacked on marks) is cut off where its line is not drawn.
constexpr int kInkReach = 2;

double px(std::int64_t pangoUnits) {
    return static_cast<double>(pangoUnits) / PANGO_SCALE;
}
int units(double pixels) {
    return static_cast<int>(std::lround(pixels * PANGO_SCALE));
}
std::int64_t longUnits(double pixels) {
    return std::llround(pixels * PANGO_SCALE);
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

int charsBetween(const std::string& s, int from, int to) {
    return charCount(
        std::string_view(s).substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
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
    setAttributes(layout, 0, start, end);
}

void setAttributes(PangoLayout* layout, int hidden, int start, int end) {
    PangoAttrList* attrs = pango_attr_list_new();
    if (hidden > 0) {
        const PangoRectangle none{0, 0, 0, 0};
        PangoAttribute* shape = pango_attr_shape_new(&none, &none);
        shape->start_index = 0;
        shape->end_index = static_cast<guint>(hidden);
        pango_attr_list_insert(attrs, shape);
    }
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
    fontSize_ = static_cast<int>(size * PANGO_SCALE);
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

bool LayoutSettings::alignedLeft() const {
    return alignment_ == PANGO_ALIGN_LEFT;
}

// What laying out the pieces adds up as it goes.
struct TextLayout::Measure {
    std::int64_t y = 0;  // Pango units: the top of the next line's box
    std::vector<std::int64_t> tops, bottoms;
    int left = INT_MAX, right = INT_MIN, widest = 0;
    // Line starts only grow, so one walk over the text turns their byte offsets into characters.
    int walkedBytes = 0, walkedChars = 0;

    int charAt(const std::string& text, int byte) {
        walkedChars += charsBetween(text, walkedBytes, byte);
        walkedBytes = byte;
        return walkedChars;
    }
};

TextLayout::TextLayout() : context_(newContext()) {
    update({}, TextFormat{}, 0);
}

TextLayout::~TextLayout() {
    releaseLayouts();
    g_object_unref(context_);
}

void TextLayout::update(const std::string& utf8, const TextFormat& format, double wrapWidth,
                        int underlineFrom, int underlineTo) {
    releaseLayouts();
    pieces_.clear();
    lines_.clear();
    lineByte_.clear();
    linePiece_.clear();
    text_ = utf8;
    chars_ = charCount(text_);
    settings_ = std::make_unique<LayoutSettings>(format, wrapWidth);
    underlineStart_ = underlineEnd_ = 0;
    if (underlineTo > underlineFrom) {
        underlineStart_ = static_cast<int>(byteOffset(text_, underlineFrom));
        underlineEnd_ = static_cast<int>(byteOffset(text_, underlineTo));
    }
    cursorStops_.assign(static_cast<std::size_t>(chars_) + 1, false);

    Measure m;
    for (MeasuredPiece& piece : measurePieces(planPieces(text_, *settings_), text_, *settings_, context_,
                                              underlineStart_, underlineEnd_))
        addPiece(piece, m);
    finishLines(m);
}

void TextLayout::addPiece(MeasuredPiece& measured, Measure& m) {
    const int index = static_cast<int>(pieces_.size());
    Piece piece{measured.start,
                measured.end,
                measured.carrier,
                measured.firstShown,
                static_cast<int>(lines_.size()),
                0};
    for (const MeasuredPiece::Line& line : measured.lines) {
        if (&line == &measured.lines.front()) piece.dy = m.y - line.y;
        const int startByte = measured.origin() + line.start;
        const int start = m.charAt(text_, startByte);
        const int end = m.charAt(text_, startByte + line.length);
        lines_.push_back({0, 0, start, end});
        lineByte_.push_back(startByte);
        linePiece_.push_back(index);
        m.tops.push_back(line.y + piece.dy);
        m.bottoms.push_back(line.y + line.height + piece.dy);
        m.y = m.bottoms.back() + settings_->spacing();
        m.left = std::min(m.left, line.x);
        m.right = std::max(m.right, line.x + line.width);
        m.widest = std::max(m.widest, line.width);
    }
    const auto first = static_cast<std::size_t>(lines_[static_cast<std::size_t>(piece.firstLine)].start);
    for (std::size_t i = 0; i < measured.stops.size(); ++i) cursorStops_[first + i] = measured.stops[i];
    // The first pieces, which a field shows first, keep the layout they were measured with.
    if (measured.layout && liveLayouts_ < kKeptAfterUpdate) {
        piece.layout = measured.layout.release();
        piece.used = ++clock_;
        ++liveLayouts_;
    }
    pieces_.push_back(piece);
}

void TextLayout::finishLines(const Measure& m) {
    // Each line's share of the height: its box and half the spacing on either side, the odd unit above, none
    // above the first line or below the last.
    const std::int64_t spacing = settings_->spacing(), half = spacing / 2;
    const std::size_t n = lines_.size();
    for (std::size_t k = 0; k < n; ++k) {
        lines_[k].top = px(k == 0 ? m.tops[k] : m.tops[k] - (spacing - half));
        lines_[k].bottom = px(k + 1 == n ? m.bottoms[k] : m.bottoms[k] + half);
    }
    height_ = px(m.bottoms.back());
    // With a wrap width the text spans its lines' boxes as placed; without one, its widest line.
    width_ = settings_->wraps() ? px(m.right - m.left) : px(m.widest);
}

void TextLayout::releaseLayouts() {
    for (Piece& p : pieces_)
        if (p.layout) {
            g_object_unref(p.layout);
            p.layout = nullptr;
        }
    liveLayouts_ = 0;
}

PangoLayout* TextLayout::layoutOf(int index) const {
    const Piece& piece = pieces_[static_cast<std::size_t>(index)];
    piece.used = ++clock_;
    if (piece.layout) return piece.layout;
    if (liveLayouts_ >= kKeptLayouts) {
        const Piece* oldest = nullptr;
        for (const Piece& p : pieces_)
            if (p.layout && (!oldest || p.used < oldest->used)) oldest = &p;
        g_object_unref(oldest->layout);
        oldest->layout = nullptr;
        --liveLayouts_;
    }
    piece.layout = newPieceLayout(context_, *settings_, text_, piece.byteStart, piece.byteEnd, piece.carrier,
                                  underlineStart_, underlineEnd_);
    ++liveLayouts_;
    return piece.layout;
}

int TextLayout::byteOf(int index) const {
    index = std::clamp(index, 0, chars_);
    const auto line = static_cast<std::size_t>(lineOf(index));
    const int from = lineByte_[line];
    return from + static_cast<int>(byteOffset(std::string_view(text_).substr(static_cast<std::size_t>(from)),
                                              index - lines_[line].start));
}

int TextLayout::indexOfByte(int byte) const {
    byte = std::clamp(byte, 0, static_cast<int>(text_.size()));
    const auto after = std::upper_bound(lineByte_.begin(), lineByte_.end(), byte);
    const std::size_t line =
        after == lineByte_.begin() ? 0 : static_cast<std::size_t>(after - lineByte_.begin() - 1);
    return lines_[line].start + charsBetween(text_, lineByte_[line], byte);
}

int TextLayout::lineOf(int index) const {
    // The last line that starts at or before the index: a caret at a wrap belongs to the line after it, one
    // among the line break's characters to the line before.
    const auto after = std::upper_bound(lines_.begin(), lines_.end(), std::clamp(index, 0, chars_),
                                        [](int i, const Line& l) { return i < l.start; });
    return std::max(0, static_cast<int>(after - lines_.begin()) - 1);
}

int TextLayout::indexAt(double x, double y) const {
    // The first line whose share of the height reaches below the point, else the last.
    const std::int64_t yu = longUnits(y);
    const auto below = std::partition_point(lines_.begin(), lines_.end(),
                                            [&](const Line& l) { return yu >= longUnits(l.bottom); });
    const int k = below == lines_.end() ? lineCount() - 1 : static_cast<int>(below - lines_.begin());
    const int index = linePiece_[static_cast<std::size_t>(k)];
    const Piece& piece = pieces_[static_cast<std::size_t>(index)];
    PangoLayout* layout = layoutOf(index);
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    for (int i = 0; i < piece.firstShown + k - piece.firstLine; ++i) pango_layout_iter_next_line(it);
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(it, nullptr, &logical);
    int byte = 0, trailing = 0;
    pango_layout_line_x_to_index(pango_layout_iter_get_line_readonly(it), units(x) - logical.x, &byte,
                                 &trailing);
    pango_layout_iter_free(it);
    // A point past the middle of a character puts the caret after it (Pango never does so past a line
    // break).
    return std::clamp(indexOfByte(piece.byteStart - carrierBytes(piece.carrier) + byte) + trailing, 0,
                      chars_);
}

Rect TextLayout::caretRect(int index) const {
    const int byte = byteOf(index);
    const int piece = linePiece_[static_cast<std::size_t>(lineOf(index))];
    const Piece& p = pieces_[static_cast<std::size_t>(piece)];
    PangoRectangle strong;
    pango_layout_get_cursor_pos(layoutOf(piece), byte - p.byteStart + carrierBytes(p.carrier), &strong,
                                nullptr);
    return {px(strong.x), px(strong.y + p.dy), 0, px(strong.height)};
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

std::vector<Rect> TextLayout::rangeRects(int from, int to, double top, double bottom) const {
    std::vector<Rect> out;
    if (to <= from) return out;
    const int b0 = byteOf(from), b1 = byteOf(to);
    const auto reaching =
        std::partition_point(lines_.begin(), lines_.end(), [&](const Line& l) { return l.bottom < top; });
    int piece = -1;
    GSList* line = nullptr;
    for (int k = std::max(lineOf(from), static_cast<int>(reaching - lines_.begin()));
         k < lineCount() && lines_[static_cast<std::size_t>(k)].start < to &&
         lines_[static_cast<std::size_t>(k)].top <= bottom;
         ++k) {
        const Line& l = lines_[static_cast<std::size_t>(k)];
        if (linePiece_[static_cast<std::size_t>(k)] != piece) {
            piece = linePiece_[static_cast<std::size_t>(k)];
            const Piece& p = pieces_[static_cast<std::size_t>(piece)];
            line = g_slist_nth(pango_layout_get_lines_readonly(layoutOf(piece)),
                               static_cast<guint>(p.firstShown + k - p.firstLine));
        } else {
            line = line->next;
        }
        const int ls = lineByte_[static_cast<std::size_t>(k)];
        const int le = ls + static_cast<const PangoLayoutLine*>(line->data)->length;
        const int s = std::max(b0, ls), e = std::min(b1, le);
        if (s >= e) continue;
        const Piece& p = pieces_[static_cast<std::size_t>(piece)];
        const int base = p.byteStart - carrierBytes(p.carrier);
        int* ranges = nullptr;
        int n = 0;
        pango_layout_line_get_x_ranges(static_cast<PangoLayoutLine*>(line->data), s - base, e - base, &ranges,
                                       &n);
        for (int r = 0; r < n; ++r)
            out.push_back(
                {px(ranges[2 * r]), l.top, px(ranges[2 * r + 1] - ranges[2 * r]), l.bottom - l.top});
        g_free(ranges);
    }
    return out;
}

void TextLayout::draw(_cairo* cr) const {
    double ox = 0, oy = 0;
    if (cairo_has_current_point(cr)) cairo_get_current_point(cr, &ox, &oy);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    const double reach = kInkReach * px(settings_->fontSize());
    const double top = y0 - oy - reach, bottom = y1 - oy + reach;
    // Lines in order, as one layout draws them: a line's left edge where its box starts, its baseline as
    // placed.
    const auto from = std::upper_bound(lines_.begin(), lines_.end(), top,
                                       [](double y, const Line& l) { return y < l.bottom; });
    int piece = -1;
    PangoLayoutIter* it = nullptr;
    for (auto l = from; l != lines_.end() && l->top <= bottom; ++l) {
        const std::size_t k = static_cast<std::size_t>(l - lines_.begin());
        if (linePiece_[k] != piece) {
            if (it) pango_layout_iter_free(it);
            piece = linePiece_[k];
            const Piece& p = pieces_[static_cast<std::size_t>(piece)];
            it = pango_layout_get_iter(layoutOf(piece));
            for (int i = 0; i < p.firstShown + static_cast<int>(k) - p.firstLine; ++i)
                pango_layout_iter_next_line(it);
        } else {
            pango_layout_iter_next_line(it);
        }
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(it, nullptr, &logical);
        const std::int64_t baseline =
            pango_layout_iter_get_baseline(it) + pieces_[static_cast<std::size_t>(piece)].dy;
        cairo_move_to(cr, ox + px(logical.x), oy + px(baseline));
        pango_cairo_show_layout_line(cr, pango_layout_iter_get_line_readonly(it));
    }
    if (it) pango_layout_iter_free(it);
    cairo_move_to(cr, ox, oy);
}

}  // namespace rt::text
