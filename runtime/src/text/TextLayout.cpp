#include "TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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

namespace {

// How far around an edit the breaks between lines may change (bytes): a place to break depends on the few
// characters on either side of it.
constexpr int kEditReach = 16;
// The pieces whose lines are kept read out, the last read.
constexpr std::size_t kLinesRead = 16;

// Whether the text holds a paragraph separator.
bool breaksParagraphs(std::string_view s) {
    for (const char* p = s.data(); p < s.data() + s.size(); p = g_utf8_next_char(p)) {
        const gunichar c = g_utf8_get_char(p);
        if (c == '\n' || c == '\r' || c == 0x2029) return true;
    }
    return false;
}

// The byte of the first strong character in s (-1 for none), and whether it is right to left.
int firstStrongOf(std::string_view s, bool& rtl) {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    const char* end = s.data() + s.size();
    for (const char* p = s.data(); (p = skipAsciiNeutral(p, end)) < end; p = g_utf8_next_char(p)) {
        const PangoBidiType t = pango_bidi_type_for_unichar(g_utf8_get_char(p));
        if (t == PANGO_BIDI_TYPE_L || t == PANGO_BIDI_TYPE_R || t == PANGO_BIDI_TYPE_AL) {
            rtl = t != PANGO_BIDI_TYPE_L;
            return static_cast<int>(p - s.data());
        }
    }
    G_GNUC_END_IGNORE_DEPRECATIONS
    rtl = false;
    return -1;
}

int scriptAt(const std::string& text, int byte) {
    return byte < 0 ? static_cast<int>(G_UNICODE_SCRIPT_COMMON)
                    : static_cast<int>(g_unichar_get_script(g_utf8_get_char(text.data() + byte)));
}

}  // namespace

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
    read_.clear();
    text_ = utf8;
    chars_ = charCount(text_);
    format_ = format;
    wrapWidth_ = wrapWidth;
    settings_ = std::make_unique<LayoutSettings>(format, wrapWidth);
    underlineStart_ = underlineEnd_ = 0;
    if (underlineTo > underlineFrom) {
        underlineStart_ = static_cast<int>(byteOffset(text_, underlineFrom));
        underlineEnd_ = static_cast<int>(byteOffset(text_, underlineTo));
    }
    firstStrong_ = firstStrongOf(text_, rtlText_);
    measure(planPieces(text_, *settings_), 0, 0, true);
}

void TextLayout::copyFrom(const TextLayout& other) {
    releaseLayouts();
    settings_ = std::make_unique<LayoutSettings>(other.format_, other.wrapWidth_);
    format_ = other.format_;
    wrapWidth_ = other.wrapWidth_;
    text_ = other.text_;
    chars_ = other.chars_;
    underlineStart_ = other.underlineStart_;
    underlineEnd_ = other.underlineEnd_;
    firstStrong_ = other.firstStrong_;
    rtlText_ = other.rtlText_;
    pieces_ = other.pieces_;
    for (Piece& p : pieces_) p.layout = nullptr;  // each in its own context
    read_ = other.read_;
    width_ = other.width_;
    widthKnown_ = other.widthKnown_;
    height_ = other.height_;
}

void TextLayout::replace(int from, int to, const std::string& utf8, int underlineFrom, int underlineTo) {
    from = std::clamp(from, 0, chars_);
    to = std::clamp(to, from, chars_);
    const int b = byteOf(from), e = byteOf(to), n = static_cast<int>(utf8.size());
    const int delta = n - (e - b);
    const std::string_view inserted(utf8);
    const std::string_view removed =
        std::string_view(text_).substr(static_cast<std::size_t>(b), static_cast<std::size_t>(e - b));
    std::string next;
    const auto whole = [&] {
        next = text_;
        next.replace(static_cast<std::size_t>(b), static_cast<std::size_t>(e - b), utf8);
        const int chars = chars_ - (to - from) + charCount(utf8);
        update(next, format_, wrapWidth_, std::clamp(underlineFrom, 0, chars),
               std::clamp(underlineTo, 0, chars));
    };
    if (!settings_->wraps()) return whole();
    // The first strong character decides the direction of the neutral paragraphs before it.
    bool rtl = rtlText_;
    int strong = firstStrong_;
    if (strong < 0 || strong >= b) {
        bool insertedRtl = false;
        const int k = firstStrongOf(inserted, insertedRtl);
        if (k >= 0) {
            strong = b + k;
            rtl = insertedRtl;
        } else if (strong >= e) {
            strong += delta;
        } else if (strong >= 0) {
            const int after = firstStrongOf(std::string_view(text_).substr(static_cast<std::size_t>(e)), rtl);
            strong = after < 0 ? -1 : e + after + delta;
        }
    }
    if (rtl != rtlText_) return whole();

    // Where the edit lands: the piece that shows byte b, and the first piece of its job.
    const std::size_t landing = pieceOfByte(b);
    std::size_t jobAt = landing;
    while (!pieces_[jobAt].jobFirst) --jobAt;
    const Piece& job = pieces_[jobAt];
    const Job& first = job.job;
    std::size_t jobEnd = jobAt + 1;  // after the job's last piece
    while (jobEnd < pieces_.size() && !pieces_[jobEnd].jobFirst) ++jobEnd;
    const int jobStart = job.byte, textEnd = job.byte + first.textEnd;

    // What the new text's underline covers, in bytes of the new text; the layouts kept with the old one go.
    const auto underlined = [&](const Piece& p) {
        const int s = p.layoutStart(), t = p.byte + p.shape->layoutEnd;
        return underlineEnd_ > underlineStart_ && s < underlineEnd_ && underlineStart_ < t;
    };
    for (const Piece& p : pieces_)
        if (p.layout && underlined(p)) releaseLayout(p);

    // A long paragraph in windows that the edit keeps one paragraph of one direction: its windows are laid
    // out again from the last one that ends before the edit, up to one that starts as an old one did after
    // it.
    std::optional<PieceJob> windows;
    int own = -1, firstOwn = -1;
    bool mixed = false, brackets = false;
    if (first.windows && e <= textEnd && !breaksParagraphs(inserted) && !breaksParagraphs(removed) &&
        (first.rtlWindows ? noEmbeddings(inserted) : onlyLeftToRight(inserted))) {
        // The characters before the paragraph's first of a script of its own take that script.
        own = first.scripts.firstOwn < 0 ? -1 : jobStart + first.scripts.firstOwn;
        firstOwn = own;
        if (own < 0 || own >= b) {
            const int k = firstOwnOf(inserted);
            if (k >= 0)
                firstOwn = b + k;
            else if (own >= e)
                firstOwn = own + delta;
            else if (own >= 0) {
                const int after = firstOwnOf(std::string_view(text_).substr(
                    static_cast<std::size_t>(e), static_cast<std::size_t>(textEnd - e)));
                firstOwn = after < 0 ? -1 : e + after + delta;
            }
        }
        int script = scriptAt(text_, own);
        mixed = first.scripts.mixed || otherScript(inserted, script);
        brackets = first.scripts.brackets || holdsBracket(inserted);
        windows = PieceJob{jobStart, textEnd + delta, job.byte + first.end + delta, true, first.rtlBefore};
        windows->rtlWindows = first.rtlWindows;
    }

    const int oldLead = windows ? scriptAt(text_, own) : 0;

    // The bytes of the new text's characters, found from the old text's lines (an underline far into a long
    // note is not counted out from its start).
    const int added = charCount(utf8);
    const auto newByte = [&](int index) {
        index = std::clamp(index, 0, chars_ + added - (to - from));
        if (index <= from) return byteOf(index);
        if (index >= from + added) return byteOf(index - added + (to - from)) + delta;
        return b + static_cast<int>(byteOffset(inserted, index - from));
    };
    underlineStart_ = underlineEnd_ = 0;
    if (underlineTo > underlineFrom) {
        underlineStart_ = newByte(underlineFrom);
        underlineEnd_ = newByte(underlineTo);
    }
    text_.replace(static_cast<std::size_t>(b), static_cast<std::size_t>(e - b), utf8);
    chars_ += added - (to - from);
    firstStrong_ = strong;
    for (const Piece& p : pieces_)
        if (p.layout && underlined(p)) releaseLayout(p);

    if (windows) {
        windows->scripts = ParagraphScripts{firstOwn, mixed, brackets};
        // When the characters before the first of a script of its own take another script, every window is
        // laid out again from the paragraph's start; else from the last one whose first line ends before the
        // edit.
        const bool leadChanged = scriptAt(text_, firstOwn) != oldLead;
        const auto after = std::upper_bound(pieces_.begin() + static_cast<std::ptrdiff_t>(jobAt) + 1,
                                            pieces_.begin() + static_cast<std::ptrdiff_t>(jobEnd), b,
                                            [](int at, const Piece& p) { return at < p.byte + kEditReach; });
        const std::size_t resume =
            leadChanged ? jobAt : static_cast<std::size_t>(after - pieces_.begin()) - 1;
        if (resume > jobAt) {
            const Piece& r = pieces_[resume];
            windows->resume = r.layoutStart();
            windows->resumeEnd = r.byte;
            windows->resumeCarrier = r.shape->carrier;
        }
        // Brackets carry the script they were opened in to where they close: where scripts mix, an edit of
        // brackets or of the characters' script before the first of a script of their own may change what
        // comes after it.
        const bool unsure = mixed && (leadChanged || holdsBracket(inserted) || holdsBracket(removed));
        std::size_t stop = jobEnd;
        // The old windows are met in order, as the new ones come.
        std::size_t old = std::max(resume, landing);
        windows->stopAt = [&, unsure](int start, int contextEnd, std::uint32_t carrier) {
            if (unsure || start <= b + n + kEditReach) return false;
            for (; old < jobEnd; ++old) {
                const Piece& p = pieces_[old];
                const int oldStart = p.layoutStart() + delta;
                if (oldStart > start) return false;
                if (oldStart == start && p.byte + delta == contextEnd &&
                    carrierScript(p.shape->carrier) == carrierScript(carrier)) {
                    stop = old;
                    return true;
                }
            }
            return false;
        };
        auto measured = measurePieces({*windows}, text_, *settings_, context_, underlineStart_, underlineEnd_,
                                      false, kKeptAfterUpdate);
        // The new windows stand in for the old ones from the one taken up again (or the first) to the one
        // they stopped before (or the last).
        const bool taken = !measured.front().jobFirst;
        const std::size_t at = taken ? resume : jobAt;
        splice(std::move(measured), {*windows}, at, stop - at);
        if (taken) {
            // The job's first piece keeps its lines; its job grew or shrank.
            Job& updated = pieces_[jobAt].job;
            updated.textEnd += delta;
            updated.end += delta;
            updated.scripts = {firstOwn < 0 ? -1 : firstOwn - jobStart, mixed, brackets};
        }
        placeFrom(at);
        return;
    }

    // Whole jobs, from the one that holds the byte before the edit (its line break may be the one edited), up
    // to the first old job after the edit that starts in the same direction.
    std::size_t region = pieceOfByte(std::max(0, b - 1));
    while (!pieces_[region].jobFirst) --region;
    std::size_t stop = pieces_.size();
    const auto stopBefore = [&](int start, bool rtlBefore) {
        if (start <= b + n || start - delta < e) return false;
        const std::size_t k = pieceOfByte(start - delta);
        const Piece& p = pieces_[k];
        if (p.byte != start - delta || !p.jobFirst || p.job.rtlBefore != rtlBefore) return false;
        stop = k;
        return true;
    };
    const std::vector<PieceJob> jobs =
        planPieces(text_, *settings_, pieces_[region].byte, pieces_[region].job.rtlBefore, stopBefore);
    splice(measurePieces(jobs, text_, *settings_, context_, underlineStart_, underlineEnd_, false,
                         kKeptAfterUpdate),
           jobs, region, stop - region);
    placeFrom(region);
}

void TextLayout::measure(const std::vector<PieceJob>& jobs, std::size_t at, std::size_t drop, bool helpers) {
    splice(measurePieces(jobs, text_, *settings_, context_, underlineStart_, underlineEnd_, helpers,
                         kKeptAfterUpdate),
           jobs, at, drop);
    placeFrom(at);
}

void TextLayout::splice(std::vector<MeasuredPiece> measured, const std::vector<PieceJob>& jobs,
                        std::size_t at, std::size_t drop) {
    std::vector<Piece> made;
    made.reserve(measured.size());
    for (MeasuredPiece& m : measured) {
        Piece piece;
        piece.shape = std::move(m.shape);
        piece.byte = m.start;
        piece.jobFirst = m.jobFirst;
        if (m.jobFirst) {
            const PieceJob& job = jobs[static_cast<std::size_t>(m.job)];
            piece.job = {job.windows,         job.rtlBefore, job.rtlWindows, job.textEnd - job.start,
                         job.end - job.start, m.scripts};
            if (piece.job.scripts.firstOwn >= 0) piece.job.scripts.firstOwn -= job.start;
        }
        if (m.layout) {
            piece.layout = m.layout.release();
            piece.used = ++clock_;
            ++liveLayouts_;
        }
        made.push_back(std::move(piece));
    }
    for (std::size_t k = at; k < at + drop; ++k) releaseLayout(pieces_[k]);
    const auto first = pieces_.begin() + static_cast<std::ptrdiff_t>(at);
    pieces_.erase(first, first + static_cast<std::ptrdiff_t>(drop));
    pieces_.insert(pieces_.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(made.begin()),
                   std::make_move_iterator(made.end()));
    makeRoom(0);
}

int TextLayout::Piece::lineCount() const {
    return shape->lines.count();
}

int TextLayout::Piece::layoutStart() const {
    return byte + shape->layoutStart;
}

std::int64_t TextLayout::heightOf(const Piece& p) const {
    return p.shape->lines.heights() + static_cast<std::int64_t>(p.lineCount() - 1) * settings_->spacing();
}

void TextLayout::placeFrom(std::size_t from) {
    const std::int64_t spacing = settings_->spacing();
    for (std::size_t k = from; k < pieces_.size(); ++k) {
        Piece& p = pieces_[k];
        if (k == 0) {
            p.byte = p.chars = p.firstLine = 0;
            p.top = 0;
            continue;
        }
        const Piece& before = pieces_[k - 1];
        p.byte = before.byte + before.shape->bytes;
        p.chars = before.chars + before.shape->chars;
        p.firstLine = before.firstLine + before.lineCount();
        p.top = before.top + heightOf(before) + spacing;
    }
    const Piece& last = pieces_.back();
    height_ = px(last.top + heightOf(last));
    widthKnown_ = false;
}

double TextLayout::width() const {
    if (!widthKnown_) measureWidth();
    return width_;
}

void TextLayout::measureWidth() const {
    int left = INT_MAX, right = INT_MIN, widest = 0;
    const auto take = [&](const PieceShape& s) {
        left = std::min(left, s.left);
        right = std::max(right, s.right);
        widest = std::max(widest, s.widest);
    };
    // A piece with lines placed without their boxes is a job of whole paragraphs of its own: it is laid out
    // again, all of it.
    std::vector<PieceJob> unshaped;
    for (const Piece& p : pieces_) {
        if (!p.shape->unshaped) {
            take(*p.shape);
            continue;
        }
        unshaped.emplace_back(p.byte, p.byte + p.job.textEnd, p.byte + p.job.end, false, p.job.rtlBefore);
        unshaped.back().carrier = p.shape->carrier;
        unshaped.back().alike = false;
    }
    if (!unshaped.empty())
        for (const MeasuredPiece& m :
             measurePieces(unshaped, text_, *settings_, context_, underlineStart_, underlineEnd_, true, 0))
            take(*m.shape);
    // With a wrap width the text spans its lines' boxes as placed; without one, its widest line.
    width_ = settings_->wraps() ? px(right - left) : px(widest);
    widthKnown_ = true;
}

void TextLayout::releaseLayout(const Piece& p) const {
    if (!p.layout) return;
    g_object_unref(p.layout);
    p.layout = nullptr;
    --liveLayouts_;
}

void TextLayout::releaseLayouts() {
    for (const Piece& p : pieces_) releaseLayout(p);
    liveLayouts_ = 0;
}

void TextLayout::makeRoom(int room) const {
    const int excess = liveLayouts_ + room - kKeptLayouts;
    if (excess <= 0) return;
    std::vector<const Piece*> live;
    for (const Piece& p : pieces_)
        if (p.layout) live.push_back(&p);
    const auto oldest =
        live.begin() + std::min<std::ptrdiff_t>(excess, static_cast<std::ptrdiff_t>(live.size()));
    std::nth_element(live.begin(), oldest - 1, live.end(),
                     [](const Piece* a, const Piece* b) { return a->used < b->used; });
    for (auto it = live.begin(); it != oldest; ++it) releaseLayout(**it);
}

TextLayout::Lines TextLayout::linesOf(const Piece& p) const {
    for (std::size_t k = read_.size(); k-- > 0;)
        if (read_[k].first == p.shape) {
            std::rotate(read_.begin() + static_cast<std::ptrdiff_t>(k),
                        read_.begin() + static_cast<std::ptrdiff_t>(k) + 1, read_.end());
            return read_.back().second;
        }
    auto lines = std::make_shared<std::vector<PieceLine>>();
    lines->reserve(static_cast<std::size_t>(p.lineCount()));
    const std::int64_t spacing = settings_->spacing();
    int chars = 0, bytes = 0;
    std::int64_t top = 0;
    p.shape->lines.each([&](const LineShape& l, int times) {
        for (int t = 0; t < times; ++t) {
            lines->push_back({chars, chars + l.shown, bytes, top, top + l.height});
            chars += l.chars;
            bytes += l.bytes;
            top += l.height + spacing;
        }
    });
    if (read_.size() >= kLinesRead) read_.erase(read_.begin());
    read_.emplace_back(p.shape, lines);
    return lines;
}

PangoLayout* TextLayout::layoutOf(std::size_t index) const {
    const Piece& piece = pieces_[index];
    piece.used = ++clock_;
    if (piece.layout) return piece.layout;
    makeRoom(1);
    const PieceShape& s = *piece.shape;
    piece.layout = newPieceLayout(context_, *settings_, text_, piece.layoutStart(), piece.byte + s.layoutEnd,
                                  s.carrier, underlineStart_, underlineEnd_);
    ++liveLayouts_;
    return piece.layout;
}

int TextLayout::shownTop(const Piece& p, PangoLayout* layout) const {
    if (p.shape->firstShown == 0) return 0;
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    for (int i = 0; i < p.shape->firstShown; ++i) pango_layout_iter_next_line(it);
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(it, nullptr, &logical);
    pango_layout_iter_free(it);
    return logical.y;
}

int TextLayout::layoutIndex(const Piece& p, int byte) const {
    return byte - p.layoutStart() + carrierBytes(p.shape->carrier);
}

int TextLayout::lineCount() const {
    const Piece& last = pieces_.back();
    return last.firstLine + last.lineCount();
}

std::size_t TextLayout::pieceOfLine(int line) const {
    const auto after = std::upper_bound(pieces_.begin(), pieces_.end(), line,
                                        [](int l, const Piece& p) { return l < p.firstLine; });
    return after == pieces_.begin() ? 0 : static_cast<std::size_t>(after - pieces_.begin() - 1);
}

std::size_t TextLayout::pieceOfChar(int index) const {
    const auto after = std::upper_bound(pieces_.begin(), pieces_.end(), index,
                                        [](int i, const Piece& p) { return i < p.chars; });
    return after == pieces_.begin() ? 0 : static_cast<std::size_t>(after - pieces_.begin() - 1);
}

std::size_t TextLayout::pieceOfByte(int byte) const {
    const auto after = std::upper_bound(pieces_.begin(), pieces_.end(), byte,
                                        [](int b, const Piece& p) { return b < p.byte; });
    return after == pieces_.begin() ? 0 : static_cast<std::size_t>(after - pieces_.begin() - 1);
}

TextLayout::Line TextLayout::line(int k) const {
    k = std::clamp(k, 0, lineCount() - 1);
    const Piece& p = pieces_[pieceOfLine(k)];
    const Lines lines = linesOf(p);
    const PieceLine& l = (*lines)[static_cast<std::size_t>(k - p.firstLine)];
    // Each line's share of the height: its box and half the spacing on either side, the odd unit above, none
    // above the first line or below the last.
    const std::int64_t spacing = settings_->spacing(), half = spacing / 2;
    const std::int64_t top = p.top + l.top, bottom = p.top + l.bottom;
    return {px(k == 0 ? top : top - (spacing - half)), px(k + 1 == lineCount() ? bottom : bottom + half),
            p.chars + l.start, p.chars + l.end};
}

int TextLayout::byteOf(int index) const {
    index = std::clamp(index, 0, chars_);
    const Piece& p = pieces_[pieceOfChar(index)];
    const Lines lines = linesOf(p);
    const auto after = std::upper_bound(lines->begin(), lines->end(), index - p.chars,
                                        [](int i, const PieceLine& l) { return i < l.start; });
    const PieceLine& l = after == lines->begin() ? lines->front() : *(after - 1);
    const int from = p.byte + l.byte;
    return from + static_cast<int>(byteOffset(std::string_view(text_).substr(static_cast<std::size_t>(from)),
                                              index - p.chars - l.start));
}

int TextLayout::indexOfByte(int byte) const {
    byte = std::clamp(byte, 0, static_cast<int>(text_.size()));
    const Piece& p = pieces_[pieceOfByte(byte)];
    const Lines lines = linesOf(p);
    const auto after = std::upper_bound(lines->begin(), lines->end(), byte - p.byte,
                                        [](int b, const PieceLine& l) { return b < l.byte; });
    const PieceLine& l = after == lines->begin() ? lines->front() : *(after - 1);
    return p.chars + l.start + charsBetween(text_, p.byte + l.byte, byte);
}

int TextLayout::lineOf(int index) const {
    // The last line that starts at or before the index: a caret at a wrap belongs to the line after it, one
    // among the line break's characters to the line before.
    index = std::clamp(index, 0, chars_);
    const Piece& p = pieces_[pieceOfChar(index)];
    const Lines lines = linesOf(p);
    const auto after = std::upper_bound(lines->begin(), lines->end(), index - p.chars,
                                        [](int i, const PieceLine& l) { return i < l.start; });
    return p.firstLine + std::max(0, static_cast<int>(after - lines->begin()) - 1);
}

int TextLayout::firstLineWhere(const std::function<bool(int)>& holds) const {
    // By halves over the pieces' last lines, then over the lines of the piece found.
    std::size_t lo = 0, hi = pieces_.size();
    const auto lastOf = [](const Piece& p) { return p.firstLine + p.lineCount() - 1; };
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (holds(lastOf(pieces_[mid])))
            hi = mid;
        else
            lo = mid + 1;
    }
    if (lo == pieces_.size()) return lineCount();
    int a = pieces_[lo].firstLine, z = lastOf(pieces_[lo]);
    while (a < z) {
        const int mid = (a + z) / 2;
        if (holds(mid))
            z = mid;
        else
            a = mid + 1;
    }
    return a;
}

int TextLayout::firstLineBelow(double y, bool inclusive) const {
    return firstLineWhere([&](int k) { return inclusive ? line(k).bottom >= y : line(k).bottom > y; });
}

int TextLayout::indexAt(double x, double y) const {
    // The first line whose share of the height reaches below the point, else the last.
    const std::int64_t yu = longUnits(y);
    const int k =
        std::min(lineCount() - 1, firstLineWhere([&](int l) { return yu < longUnits(line(l).bottom); }));
    const std::size_t index = pieceOfLine(k);
    const Piece& piece = pieces_[index];
    PangoLayout* layout = layoutOf(index);
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    for (int i = 0; i < piece.shape->firstShown + k - piece.firstLine; ++i) pango_layout_iter_next_line(it);
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(it, nullptr, &logical);
    int byte = 0, trailing = 0;
    pango_layout_line_x_to_index(pango_layout_iter_get_line_readonly(it), units(x) - logical.x, &byte,
                                 &trailing);
    pango_layout_iter_free(it);
    // A point past the middle of a character puts the caret after it (Pango never does so past a line
    // break).
    const int origin = piece.layoutStart() - carrierBytes(piece.shape->carrier);
    return std::clamp(indexOfByte(std::max(origin + byte, piece.layoutStart())) + trailing, 0, chars_);
}

Rect TextLayout::caretRect(int index) const {
    const int byte = byteOf(index);
    const std::size_t piece = pieceOfLine(lineOf(index));
    const Piece& p = pieces_[piece];
    PangoRectangle strong;
    PangoLayout* layout = layoutOf(piece);
    pango_layout_get_cursor_pos(layout, layoutIndex(p, byte), &strong, nullptr);
    return {px(strong.x), px(strong.y + p.top - shownTop(p, layout)), 0, px(strong.height)};
}

bool TextLayout::cursorStop(int index) const {
    const Piece& p = pieces_[pieceOfChar(index)];
    const std::vector<int>& nonStops = p.shape->nonStops;
    return !std::binary_search(nonStops.begin(), nonStops.end(), std::min(index - p.chars, p.shape->chars));
}

int TextLayout::nextCursor(int index) const {
    int i = std::clamp(index, 0, chars_);
    if (i >= chars_) return chars_;
    ++i;
    while (i < chars_ && !cursorStop(i)) ++i;
    return i;
}

int TextLayout::previousCursor(int index) const {
    int i = std::clamp(index, 0, chars_);
    if (i <= 0) return 0;
    --i;
    while (i > 0 && !cursorStop(i)) --i;
    return i;
}

std::vector<Rect> TextLayout::rangeRects(int from, int to, double top, double bottom) const {
    std::vector<Rect> out;
    if (to <= from) return out;
    const int b0 = byteOf(from), b1 = byteOf(to);
    std::size_t piece = pieces_.size();
    GSList* line = nullptr;
    Lines lines;
    for (int k = std::max(lineOf(from), firstLineBelow(top, true)); k < lineCount(); ++k) {
        const Line l = this->line(k);
        if (l.start >= to || l.top > bottom) break;
        const std::size_t at = pieceOfLine(k);
        const Piece& p = pieces_[at];
        if (at != piece) {
            piece = at;
            lines = linesOf(p);
            line = g_slist_nth(pango_layout_get_lines_readonly(layoutOf(piece)),
                               static_cast<guint>(p.shape->firstShown + k - p.firstLine));
        } else {
            line = line->next;
        }
        const auto* pangoLine = static_cast<const PangoLayoutLine*>(line->data);
        const int ls = p.byte + (*lines)[static_cast<std::size_t>(k - p.firstLine)].byte;
        const int le =
            p.layoutStart() - carrierBytes(p.shape->carrier) + pangoLine->start_index + pangoLine->length;
        const int s = std::max(b0, ls), e = std::min(b1, le);
        if (s >= e) continue;
        int* ranges = nullptr;
        int n = 0;
        pango_layout_line_get_x_ranges(static_cast<PangoLayoutLine*>(line->data), layoutIndex(p, s),
                                       layoutIndex(p, e), &ranges, &n);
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
    std::size_t piece = pieces_.size();
    PangoLayoutIter* it = nullptr;
    std::int64_t layoutTop = 0;
    for (int k = firstLineBelow(top, false); k < lineCount() && line(k).top <= bottom; ++k) {
        const std::size_t at = pieceOfLine(k);
        const Piece& p = pieces_[at];
        if (at != piece) {
            if (it) pango_layout_iter_free(it);
            piece = at;
            PangoLayout* layout = layoutOf(piece);
            layoutTop = shownTop(p, layout);
            it = pango_layout_get_iter(layout);
            for (int i = 0; i < p.shape->firstShown + k - p.firstLine; ++i) pango_layout_iter_next_line(it);
        } else {
            pango_layout_iter_next_line(it);
        }
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(it, nullptr, &logical);
        const std::int64_t baseline = pango_layout_iter_get_baseline(it) + p.top - layoutTop;
        cairo_move_to(cr, ox + px(logical.x), oy + px(baseline));
        pango_cairo_show_layout_line(cr, pango_layout_iter_get_line_readonly(it));
    }
    if (it) pango_layout_iter_free(it);
    cairo_move_to(cr, ox, oy);
}

}  // namespace rt::text
