#include "TextPieces.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>

#include "TextLayout.h"
#include "Utf8.h"

namespace rt::text {

namespace {

// Short paragraphs share a piece until it holds this many bytes; a longer paragraph is a piece of its own,
// laid out in windows when it wraps and is all left to right, or right to left with nothing embedded. Within
// a piece Pango's count from the start of its text still grows with the square of the paragraphs; a kilobyte
// keeps that small and spreads the cost of starting a layout over enough text.
constexpr int kPieceBytes = 1024;
// ...or this many paragraphs that are not empty: Pango counts the characters before each paragraph from the
// start of its layout's text, which over many short paragraphs costs as much as laying them out.
constexpr int kPieceParagraphs = 32;
// A window over a long paragraph takes text for about this many lines (Pango goes over the rest of a
// window's long runs again for each of its lines)...
constexpr int kWindowLines = 6;
// ...and shows the lines that end this many characters or more before the window does: the last lines of a
// window were broken without the text after it.
constexpr int kWindowMargin = 32;
// Text from this size on is laid out on helper threads as well (below it, making a thread and its fonts costs
// more than it saves), one for each kHelperBytes and at most as many as the machine has cores besides the
// calling thread's, up to kMostHelpers.
constexpr std::size_t kParallelBytes = 64 << 10;
constexpr std::size_t kHelperBytes = 16 << 10;
constexpr unsigned kMostHelpers = 15;
// A paragraph in windows is laid out as chains of windows from guessed line starts, one chain to a thread and
// this many bytes to a chain at least; each chain goes on past the next one's start, where the two are to
// meet, by as much again or this many bytes at most (lines laid out from two starts meet after a few hundred
// lines at most, mostly); a line start is guessed after a space up to this many bytes on.
constexpr int kChainBytes = 64 << 10;
constexpr int kChainOverlap = 64 << 10;
constexpr int kGuessReach = 64;
// What a thread keeps of the paragraphs it laid out, to give their lines to like ones: the paragraphs up to
// a piece long, this many of them and this many bytes of their text at most (then it starts again).
constexpr std::size_t kParagraphsKept = 4096;
constexpr std::size_t kParagraphBytesKept = 1 << 20;
// ...and of the windows it laid out, the last this many.
constexpr std::size_t kWindowsKept = 16;
// A right-to-left window looks this many bytes back for the last strong character before its start or the
// end of its shown lines, where it needs one (a paragraph that has none so near is laid out whole).
constexpr int kStrongReach = 4096;

int charsBetween(const std::string& s, int from, int to) {
    return charCount(
        std::string_view(s).substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
}

// The byte `chars` characters after `byte`, or `limit` when that comes first.
int advance(const std::string& s, int byte, int chars, int limit) {
    return byte +
           static_cast<int>(byteOffset(std::string_view(s).substr(static_cast<std::size_t>(byte),
                                                                  static_cast<std::size_t>(limit - byte)),
                                       chars));
}

// The direction of the first strong character, as a layout finds it for its text and for each paragraph
// (the call is deprecated for applications, but it is the one the layout makes).
PangoDirection firstStrongDirection(const char* text, int length) {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    return pango_find_base_dir(text, length);
    G_GNUC_END_IGNORE_DEPRECATIONS
}

// The same, quickly over ASCII: its letters are the only strong characters it has.
PangoDirection ownDirection(const char* text, int length) {
    const char* p = skipAsciiNeutral(text, text + length);
    if (p == text + length) return PANGO_DIRECTION_NEUTRAL;
    if (static_cast<unsigned char>(*p) >= 0x80)
        return firstStrongDirection(p, static_cast<int>(text + length - p));
    return PANGO_DIRECTION_LTR;
}

// Where the paragraph that starts at byte `start` ends, and where the next one starts: after a line feed, a
// carriage return, the two together or a paragraph separator, as a layout cuts its text.
void paragraphAt(const std::string& text, int start, int& end, int& next) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const int size = static_cast<int>(text.size());
    for (int i = start; i < size; ++i) {
        const unsigned char c = s[i];
        if (c == '\n' || c == '\r') {
            end = i;
            next = c == '\r' && i + 1 < size && s[i + 1] == '\n' ? i + 2 : i + 1;
            return;
        }
        if (c == 0xE2 && i + 2 < size && s[i + 1] == 0x80 && s[i + 2] == 0xA9) {
            end = i;
            next = i + 3;
            return;
        }
    }
    end = next = size;
}

// The first byte from `from + period` on at which the text is not what it was `period` bytes before, or
// `limit`.
int repeatsUntil(const std::string& text, int from, int period, int limit) {
    constexpr int kBlock = 4096;
    const char* s = text.data();
    for (int x = from + period; x < limit;) {
        const int n = std::min(kBlock, limit - x);
        if (std::memcmp(s + x, s + x - period, static_cast<std::size_t>(n)) != 0) {
            while (s[x] == s[x - period]) ++x;
            return x;
        }
        x += n;
    }
    return limit;
}

// Pango's runs of one script over a text, as its itemizing finds them: characters of no script of their own
// take the script of the run they stand in (at a run's start, of the first character after them that has
// one; paired brackets, of their opening bracket).
class ScriptRuns {
  public:
    struct Run {
        int start, end;  // bytes of the text
        PangoScript script;
        std::uint32_t sample = 0;  // a character of the run's script, once asked
    };

    // Over bytes [start, end) of `text`; `carrier`, when not 0, stands before them.
    ScriptRuns(const std::string& text, int start, int end, std::uint32_t carrier = 0) : text_(text) {
        base_ = text.data() + start;
        offset_ = start;
        int length = end - start;
        if (carrier) {
            char bytes[6];
            own_.assign(bytes, static_cast<std::size_t>(g_unichar_to_utf8(carrier, bytes)));
            own_.append(base_, static_cast<std::size_t>(length));
            base_ = own_.data();
            offset_ -= carrierBytes(carrier);
            length = static_cast<int>(own_.size());
        }
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        iter_ = pango_script_iter_new(base_, length);
        G_GNUC_END_IGNORE_DEPRECATIONS
        take();
        // The run the carrier stands in has it for its sample, and starts where the text does.
        if (carrier) {
            runs_.front().start = start;
            runs_.front().sample = carrier;
        }
    }
    ~ScriptRuns() {
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        pango_script_iter_free(iter_);
        G_GNUC_END_IGNORE_DEPRECATIONS
    }
    ScriptRuns(const ScriptRuns&) = delete;
    ScriptRuns& operator=(const ScriptRuns&) = delete;

    // The run that holds byte `byte`, at or after the start of the last run asked (or the text's end).
    Run& at(int byte) {
        while (runs_.back().end <= byte && more_) take();
        const auto after =
            std::upper_bound(runs_.begin(), runs_.end(), byte, [](int b, const Run& r) { return b < r.end; });
        return after == runs_.end() ? runs_.back() : *after;
    }
    // Forgets the runs that end at or before `byte`: nothing before it is asked again.
    void forget(int byte) {
        at(byte);
        const auto after = std::upper_bound(runs_.begin(), runs_.end() - 1, byte,
                                            [](int b, const Run& r) { return b < r.end; });
        runs_.erase(runs_.begin(), after);
    }
    // A character of the run's script from the run itself, or 0 when the run is of no script of its own.
    std::uint32_t sample(Run& run) {
        if (!run.sample && run.script != PANGO_SCRIPT_COMMON)
            for (const char* p = text_.data() + run.start; p < text_.data() + run.end;
                 p = g_utf8_next_char(p)) {
                const gunichar c = g_utf8_get_char(p);
                if (static_cast<PangoScript>(g_unichar_get_script(c)) == run.script) {
                    run.sample = c;
                    break;
                }
            }
        return run.sample;
    }

  private:
    void take() {
        const char *s = nullptr, *e = nullptr;
        PangoScript script = PANGO_SCRIPT_COMMON;
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        pango_script_iter_get_range(iter_, &s, &e, &script);
        G_GNUC_END_IGNORE_DEPRECATIONS
        runs_.push_back(
            {static_cast<int>(s - base_) + offset_, static_cast<int>(e - base_) + offset_, script});
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        more_ = pango_script_iter_next(iter_);
        G_GNUC_END_IGNORE_DEPRECATIONS
    }

    const std::string& text_;
    std::string own_;             // the carrier and the text, when there is a carrier
    const char* base_ = nullptr;  // what the iterator walks
    int offset_ = 0;              // the byte of the text at base_[0]
    PangoScriptIter* iter_ = nullptr;
    std::vector<Run> runs_;
    bool more_ = true;
};

constexpr std::uint32_t kRightToLeftMark = 0x200F;

// A paragraph as one layout of the whole text sees it.
struct Paragraph {
    int start, end, next;  // bytes: its text, and where the next paragraph starts (after the line break)
    PangoDirection own;    // its first strong character's direction, or neutral
    // Its base direction: its own, or for a neutral paragraph that of the last strong one before it (before
    // any, the text's first strong direction; in a text with none, the context's).
    PangoDirection base;

    bool isLong() const { return end - start > kPieceBytes; }
    bool rtl() const { return base == PANGO_DIRECTION_RTL; }
    // What a layout that starts with this paragraph puts before it, so that it gives it (and the neutral ones
    // after it) the base direction one layout of the whole text gives them: the layout takes the first
    // strong direction of its own text, else its context's (weakly left-to-right), so a neutral paragraph
    // that is right to left comes after a right-to-left mark.
    std::uint32_t carrier() const { return own == PANGO_DIRECTION_NEUTRAL && rtl() ? kRightToLeftMark : 0; }
};

// The paragraphs of a text one after another from a paragraph's start, as one layout of the whole text sees
// them; `lean` is the direction in force before the first.
class Paragraphs {
  public:
    Paragraphs(const std::string& text, int from, PangoDirection lean)
        : text_(text), next_(from), lean_(lean) {}
    // The next paragraph, or false after the last.
    bool next(Paragraph& p) {
        if (done_) return false;
        const int start = next_;
        int end = 0, after = 0;
        paragraphAt(text_, start, end, after);
        const PangoDirection own = ownDirection(text_.data() + start, end - start);
        if (own != PANGO_DIRECTION_NEUTRAL) lean_ = own;
        p = {start, end, after, own, lean_};
        done_ = after == end;  // the last paragraph has no line break after it
        next_ = after;
        return true;
    }

  private:
    const std::string& text_;
    int next_;
    PangoDirection lean_;
    bool done_ = false;
};

// The direction in force before a text's first paragraph: its first strong direction, or weakly left to
// right.
PangoDirection leanOf(const std::string& text) {
    const PangoDirection d = ownDirection(text.data(), static_cast<int>(text.size()));
    return d == PANGO_DIRECTION_NEUTRAL ? PANGO_DIRECTION_WEAK_LTR : d;
}

// What a Pango layout shows: its lines, and where a cursor may stand.
struct LaidOut {
    struct Line {
        int start, length;        // bytes of its text
        int x, y, width, height;  // Pango units: the line's box
    };
    std::vector<Line> lines;
    std::vector<bool> stops;  // for each character of its text, and its end
    bool rtl = false;         // its last paragraph is right to left

    explicit LaidOut(PangoLayout* layout) {
        PangoLayoutIter* it = pango_layout_get_iter(layout);
        do {
            const PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
            PangoRectangle r;
            pango_layout_iter_get_line_extents(it, nullptr, &r);
            lines.push_back({line->start_index, line->length, r.x, r.y, r.width, r.height});
            rtl = line->resolved_dir == PANGO_DIRECTION_RTL;
        } while (pango_layout_iter_next_line(it));
        pango_layout_iter_free(it);
        int n = 0;
        const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout, &n);
        stops.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) stops[static_cast<std::size_t>(i)] = attrs[i].is_cursor_position;
    }
    bool stop(int i) const {
        return i < static_cast<int>(stops.size()) && stops[static_cast<std::size_t>(i)];
    }
};

// Lines [first, first + count) of a layout of the text from byte `start` on after a carrier of
// `carrierBytes`, up to byte `end` (where the line after them starts): each line's shape, and its box. The
// carrier is no part of the text of the line it stands on.
template <class Add>
void shapesOf(const LaidOut& laid, const std::string& text, int start, int carrierBytes, int first, int count,
              int end, Add&& add) {
    const int origin = start - carrierBytes;
    for (int k = first; k < first + count; ++k) {
        const LaidOut::Line& line = laid.lines[static_cast<std::size_t>(k)];
        const int byte = std::max(start, origin + line.start), lineEnd = origin + line.start + line.length;
        const int next =
            k + 1 < first + count ? origin + laid.lines[static_cast<std::size_t>(k + 1)].start : end;
        const int shown = charsBetween(text, byte, lineEnd);
        add(LineShape{line.height, next - byte, shown + charsBetween(text, lineEnd, next), shown}, line);
    }
}

// The span of the boxes of lines, taken in as they come.
struct Boxes {
    int left = INT_MAX, right = INT_MIN, widest = 0;
    void take(int x, int width) {
        left = std::min(left, x);
        right = std::max(right, x + width);
        widest = std::max(widest, width);
    }
    void take(const Boxes& other) {
        left = std::min(left, other.left);
        right = std::max(right, other.right);
        widest = std::max(widest, other.widest);
    }
};

// The piece that lines [firstShown, firstShown + count) of a layout of bytes [start, end) after `carrier`
// show, up to byte `shownEnd`.
std::shared_ptr<PieceShape> shapeOf(const LaidOut& laid, const std::string& text, int start, int end,
                                    std::uint32_t carrier, int firstShown, int count, int shownEnd) {
    auto shape = std::make_shared<PieceShape>();
    const int firstByte = std::max(
        start, start - carrierBytes(carrier) + laid.lines[static_cast<std::size_t>(firstShown)].start);
    Boxes boxes;
    shapesOf(laid, text, start, carrierBytes(carrier), firstShown, count, shownEnd,
             [&](const LineShape& s, const LaidOut::Line& l) {
                 shape->lines.add(s);
                 boxes.take(l.x, l.width);
             });
    shape->lines.finish();
    shape->chars = charsBetween(text, firstByte, shownEnd);
    shape->bytes = shownEnd - firstByte;
    shape->left = boxes.left;
    shape->right = boxes.right;
    shape->widest = boxes.widest;
    shape->layoutStart = start - firstByte;
    shape->layoutEnd = end - firstByte;
    shape->carrier = carrier;
    shape->firstShown = firstShown;
    const int from = carrierChars(carrier) + charsBetween(text, start, firstByte);
    for (int i = 0; i <= shape->chars; ++i)
        if (!laid.stop(from + i)) shape->nonStops.push_back(i);
    return shape;
}

// The lines of paragraphs laid out before, by their text (its line break too) and their direction.
class ParagraphsSeen {
  public:
    struct Lines {
        std::vector<LineShape> lines;
        std::vector<int> nonStops;  // from its start, its line break's places too
        int chars;                  // its line break's too
        Boxes boxes;
    };

    const Lines* find(std::string_view text, bool rtl) const {
        const auto& seen = rtl ? rtl_ : ltr_;
        const auto at = seen.find(text);
        return at == seen.end() ? nullptr : &at->second;
    }
    void add(std::string_view text, bool rtl, Lines lines) {
        if (count_ >= kParagraphsKept || bytes_ + text.size() > kParagraphBytesKept) {
            ltr_.clear();
            rtl_.clear();
            count_ = bytes_ = 0;
        }
        if ((rtl ? rtl_ : ltr_).emplace(std::string(text), std::move(lines)).second) {
            ++count_;
            bytes_ += text.size();
        }
    }

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Lines, Hash, std::equal_to<>> ltr_, rtl_;
    std::size_t count_ = 0, bytes_ = 0;
};

// Paragraphs placed without being laid out: a short paragraph, left to right, of characters that are each a
// cursor stop of their own, that one font holds in every script run Pango may put them in, and whose advances
// with room for kerning and contextual forms (an em a character) stay short of the wrap width, is one line as
// high as that font's lines. Its glyphs are shaped only when it is drawn, hit or measured, and its box is not
// known until then. Anything else (a line that may wrap, a tab or another control, a mark, a character of
// another font or of none, right to left) is laid out by Pango.
class OneLineParagraphs {
  public:
    OneLineParagraphs(PangoContext* context, const LayoutSettings& settings)
        : context_(context), settings_(settings) {}
    ~OneLineParagraphs() {
        for (PangoFontset* f : fontsets_)
            if (f) g_object_unref(f);
        if (desc_) pango_font_description_free(desc_);
    }
    OneLineParagraphs(const OneLineParagraphs&) = delete;
    OneLineParagraphs& operator=(const OneLineParagraphs&) = delete;

    // The lines of paragraph p (its line break too), or nullptr where Pango lays it out.
    const ParagraphsSeen::Lines* find(const std::string& text, const Paragraph& p) {
        if (!settings_.wraps() || p.end == p.start || p.rtl() || p.end - p.start > kPieceBytes)
            return nullptr;
        const std::int64_t room = settings_.wrapWidth(), em = settings_.fontSize();
        // The characters, and the languages of the script runs they fall in: a character of no script of its
        // own takes the script of one that has (of the context where none has).
        chars_.clear();
        unsigned languages = 0;
        const Char* sample = nullptr;  // one that a layout of it alone gives one of those languages
        bool spaces = true;
        std::int64_t least = 0;  // the extent at the least, from the advances known
        const char* end = text.data() + p.end;
        for (const char* c = text.data() + p.start; c < end;) {
            Char* own = charAt(c);
            if (!own || (least += std::max(0, own->least) + em) >= room) return nullptr;
            chars_.push_back(own);
            // Pango draws a space in the font of the characters beside it, and one of spaces alone in the
            // field's first font whether it holds them or not.
            spaces = spaces && (own->c == ' ' || own->c == 0x3000);
            if (own->language < 0) continue;
            languages |= 1u << own->language;
            if (!sample) sample = own;
        }
        if (spaces) return nullptr;
        if (!languages) languages = 1u << kContext;
        PangoFont* font = nullptr;
        std::int64_t extent = 0;
        for (Char* own : chars_) {
            int advance = 0;
            for (int l = 0; l < kLanguages; ++l) {
                if (!(languages & (1u << l))) continue;
                const Drawn& d = drawnIn(*own, l);
                if (!d.font || (font && d.font != font)) return nullptr;
                font = d.font;
                advance = d.advance;
            }
            if ((extent += advance + em) >= room) return nullptr;
        }
        const int height = heightOf(font, sample ? sample->c : chars_.front()->c);
        if (height <= 0) return nullptr;
        const int chars = static_cast<int>(chars_.size());
        const std::string_view lineBreak(text.data() + p.end, static_cast<std::size_t>(p.next - p.end));
        const int breakChars = charCount(lineBreak);
        out_.lines.assign(1, LineShape{height, p.next - p.start, chars + breakChars, chars});
        out_.nonStops.clear();
        if (lineBreak == "\r\n") out_.nonStops.push_back(chars + 1);  // between the two
        out_.chars = chars + breakChars;
        out_.boxes = Boxes{};
        return &out_;
    }

  private:
    // The languages Pango gives the runs of these characters: the context's, and those of the scripts it does
    // not hold (each script's own).
    enum { kContext, kLatin, kKana, kBopomofo, kLanguages };
    struct Drawn {
        PangoFont* font = nullptr;  // held by its fontset; none where the fonts lack it
        int advance = 0;            // Pango units
        bool known = false;
    };
    struct Char {
        gunichar c;
        int language;  // of the runs of its script, -1 for none of its own
        std::array<Drawn, kLanguages> drawn{};
        int least = -1;  // the least of its advances known (-1: none yet)
    };

    // The character at c, which it passes; nullptr when it keeps its paragraph from being placed so.
    Char* charAt(const char*& c) {
        const auto b = static_cast<unsigned char>(*c);
        if (b < 0x80) {
            ++c;
            if (b < 0x20 || b == 0x7F) return nullptr;
            std::optional<Char>& known = ascii_[b];
            if (!known) known = Char{b, (b | 0x20) >= 'a' && (b | 0x20) <= 'z' ? int(kLatin) : -1};
            return &*known;
        }
        const gunichar u = g_utf8_get_char(c);
        c = g_utf8_next_char(c);
        auto at = others_.find(u);
        if (at == others_.end()) at = others_.emplace(u, classOf(u)).first;
        return at->second ? &*at->second : nullptr;
    }

    // A character beyond ASCII that is a cursor stop between any two of these, left to right or neutral, and
    // drawn as text: ideographs, kana, bopomofo, and the CJK and full-width signs (not their marks, the
    // ideographic iteration marks that combine, or the two that are emoji).
    static std::optional<Char> classOf(gunichar u) {
        const bool block =
            (u >= 0x3000 && u <= 0x303F && !(u >= 0x302A && u <= 0x302F) && u != 0x3030 && u != 0x303D) ||
            (u >= 0x3041 && u <= 0x3096) || (u >= 0x30A1 && u <= 0x30FF) || (u >= 0x3105 && u <= 0x312F) ||
            (u >= 0x31A0 && u <= 0x31BF) || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF) ||
            (u >= 0xFF01 && u <= 0xFF5E);
        if (!block) return std::nullopt;
        switch (g_unichar_type(u)) {
            case G_UNICODE_UNASSIGNED:
            case G_UNICODE_NON_SPACING_MARK:
            case G_UNICODE_SPACING_MARK:
            case G_UNICODE_ENCLOSING_MARK:
            case G_UNICODE_FORMAT:
            case G_UNICODE_CONTROL:
                return std::nullopt;
            default:
                break;
        }
        switch (g_unichar_get_script(u)) {
            case G_UNICODE_SCRIPT_LATIN:
                return Char{u, kLatin};
            case G_UNICODE_SCRIPT_HIRAGANA:
            case G_UNICODE_SCRIPT_KATAKANA:
                return Char{u, kKana};
            case G_UNICODE_SCRIPT_BOPOMOFO:
                return Char{u, kBopomofo};
            case G_UNICODE_SCRIPT_HAN:
                return Char{u, kContext};
            case G_UNICODE_SCRIPT_COMMON:
                return Char{u, -1};
            default:
                return std::nullopt;
        }
    }

    // The font that draws the character in runs of a language, as Pango picks it (the first of the field's
    // fonts that holds it), and its advance.
    const Drawn& drawnIn(Char& c, int language) {
        Drawn& d = c.drawn[static_cast<std::size_t>(language)];
        if (d.known) return d;
        d.known = true;
        PangoFontset* set = fontset(language);
        if (!set) return d;
        std::pair<gunichar, PangoFont*> found{c.c, nullptr};
        pango_fontset_foreach(
            set,
            [](PangoFontset*, PangoFont* f, gpointer data) -> gboolean {
                auto* want = static_cast<std::pair<gunichar, PangoFont*>*>(data);
                if (!f || !pango_font_has_char(f, want->first)) return FALSE;
                want->second = f;
                return TRUE;
            },
            &found);
        hb_codepoint_t glyph = 0;
        if (!found.second || !hb_font_get_nominal_glyph(pango_font_get_hb_font(found.second), c.c, &glyph))
            return d;
        PangoRectangle logical;
        pango_font_get_glyph_extents(found.second, glyph, nullptr, &logical);
        if (logical.width < 0) return d;
        d = {found.second, logical.width, true};
        c.least = c.least < 0 ? d.advance : std::min(c.least, d.advance);
        return d;
    }

    // The field's fonts for runs of a language (the font map keeps them for the layouts of this thread too).
    PangoFontset* fontset(int language) {
        if (fontsets_.empty()) {
            fontsets_.assign(kLanguages, nullptr);
            desc_ = pango_font_description_copy(pango_context_get_font_description(context_));
            pango_font_description_merge(desc_, settings_.font(), TRUE);
        }
        PangoFontset*& set = fontsets_[static_cast<std::size_t>(language)];
        if (!set) {
            static constexpr PangoScript kScripts[kLanguages] = {
                PANGO_SCRIPT_COMMON, PANGO_SCRIPT_LATIN, PANGO_SCRIPT_HIRAGANA, PANGO_SCRIPT_BOPOMOFO};
            PangoLanguage* own = pango_context_get_language(context_);
            PangoLanguage* l = own;
            if (!own || !pango_language_includes_script(own, kScripts[language])) {
                l = pango_script_get_sample_language(kScripts[language]);
                if (!l) l = pango_language_from_string("xx");
            }
            set = pango_font_map_load_fontset(pango_context_get_font_map(context_), context_, desc_, l);
        }
        return set;
    }

    // The height of a line in `font`, from a layout of one of its characters.
    int heightOf(PangoFont* font, gunichar sample) {
        for (const auto& [f, h] : heights_)
            if (f == font) return h;
        char bytes[6];
        const int n = g_unichar_to_utf8(sample, bytes);
        PangoLayout* layout = pango_layout_new(context_);
        settings_.applyTo(layout);
        pango_layout_set_text(layout, bytes, n);
        const LaidOut laid(layout);
        g_object_unref(layout);
        const int height = laid.lines.size() == 1 ? laid.lines.front().height : 0;
        heights_.emplace_back(font, height);
        return height;
    }

    PangoContext* context_;
    const LayoutSettings& settings_;
    PangoFontDescription* desc_ = nullptr;
    std::vector<PangoFontset*> fontsets_;  // by language, once asked
    std::array<std::optional<Char>, 128> ascii_{};
    std::unordered_map<gunichar, std::optional<Char>> others_;
    std::vector<std::pair<PangoFont*, int>> heights_;
    std::vector<Char*> chars_;
    ParagraphsSeen::Lines out_;
};

// The last windows laid out, by the text they hold and the carrier before it.
class WindowsSeen {
  public:
    std::shared_ptr<const LaidOut> find(std::uint32_t carrier, std::string_view text) const {
        for (const Seen& s : seen_)
            if (s.carrier == carrier && s.text == text) return s.laid;
        return nullptr;
    }
    void add(std::uint32_t carrier, std::string_view text, std::shared_ptr<const LaidOut> laid) {
        Seen s{carrier, std::string(text), std::move(laid)};
        if (seen_.size() < kWindowsKept)
            seen_.push_back(std::move(s));
        else
            seen_[next_++ % kWindowsKept] = std::move(s);
    }

  private:
    struct Seen {
        std::uint32_t carrier;
        std::string text;
        std::shared_ptr<const LaidOut> laid;
    };
    std::vector<Seen> seen_;
    std::size_t next_ = 0;
};

// A line by its start and the next line's start, as one number.
std::int64_t lineKey(int start, int next) {
    return static_cast<std::int64_t>(start) << 32 | static_cast<std::uint32_t>(next);
}

// A measured piece's last line: its start and the next line's.
std::pair<int, int> lastLine(const MeasuredPiece& piece) {
    int at = piece.start, last = piece.start;
    piece.shape->lines.each([&](const LineShape& l, int times) {
        last = at + (times - 1) * l.bytes;
        at += times * l.bytes;
    });
    return {last, at};
}

// The piece that shows the first `lines` lines of a shape, of the same layout. Its boxes are the shape's: the
// lines it no longer shows are shown by the pieces after it.
std::shared_ptr<const PieceShape> truncated(const PieceShape& shape, int lines) {
    auto cut = std::make_shared<PieceShape>(shape);
    cut->lines = LineTable();
    cut->chars = cut->bytes = 0;
    shape.lines.each([&](const LineShape& l, int times) {
        const int take = std::min(times, lines - cut->lines.count());
        if (take <= 0) return;
        cut->lines.add(l, take);
        cut->chars += take * l.chars;
        cut->bytes += take * l.bytes;
    });
    cut->lines.finish();
    std::erase_if(cut->nonStops, [&](int i) { return i > cut->chars; });
    return cut;
}

// What one thread lays jobs out with: its own context, what it laid out before, and the layouts it may still
// keep.
class Worker {
  public:
    Worker(PangoContext* context, const std::string& text, const LayoutSettings& settings, int underlineStart,
           int underlineEnd, int keep)
        : context_(context),
          text_(text),
          settings_(settings),
          underlineStart_(underlineStart),
          underlineEnd_(underlineEnd),
          keep_(keep),
          oneLine_(context, settings) {}

    std::vector<MeasuredPiece> operator()(const PieceJob& job) {
        std::vector<MeasuredPiece> out;
        ParagraphScripts scripts;
        if (job.windows)
            scripts = job.scripts
                          ? *job.scripts
                          : scriptsOf(std::string_view(text_.data() + job.start,
                                                       static_cast<std::size_t>(job.textEnd - job.start)),
                                      job.start);
        const bool resumed = job.windows && windows(job, out, scripts) && job.resume > job.start;
        if (out.empty() && job.guessed) return out;
        if (out.empty()) block(job, out);
        out.front().jobFirst = !resumed;
        out.front().scripts = scripts;
        return out;
    }

    // The pieces of a long paragraph laid out as chains of windows from guessed line starts (the first from
    // the paragraph's start), made one: where the lines laid out so far meet the first line of a window of
    // the next chain, that window and the ones after it follow; where they do not meet, windows are laid
    // out on from the last line until they do. Nothing when the paragraph does not come out in windows.
    std::vector<MeasuredPiece> join(const PieceJob& job, std::vector<std::vector<MeasuredPiece>>& chains,
                                    const std::vector<PieceJob>& parts) {
        std::vector<MeasuredPiece> joined = std::move(chains.front());
        if (joined.empty()) return joined;
        const ParagraphScripts scripts = joined.front().scripts;
        const auto reachesEnd = [&] { return lastLine(joined.back()).second >= job.end; };
        for (std::size_t k = 1; k < chains.size() && !reachesEnd(); ++k) {
            std::vector<MeasuredPiece>& chain = chains[k];
            // The windows of the chain by their first line (which they keep to).
            std::unordered_map<std::int64_t, std::size_t> firsts;
            for (std::size_t i = 0; i < chain.size(); ++i)
                if (chain[i].shape->firstShown > 0)
                    firsts.emplace(lineKey(chain[i].start + chain[i].shape->layoutStart, chain[i].start), i);
            std::size_t meet = chain.size();
            // The lines laid out so far from the chain's guess on.
            for (std::size_t t = 0; t < joined.size() && meet == chain.size(); ++t) {
                const MeasuredPiece& piece = joined[t];
                if (piece.start + piece.shape->bytes <= parts[k].resume) continue;
                int at = piece.start, lines = 0;
                piece.shape->lines.each([&](const LineShape& l, int times) {
                    for (int n = 0; n < times && meet == chain.size(); ++n, at += l.bytes) {
                        ++lines;
                        if (const auto f = firsts.find(lineKey(at, at + l.bytes)); f != firsts.end())
                            meet = f->second;
                    }
                });
                if (meet < chain.size()) {
                    joined[t].shape = truncated(*joined[t].shape, lines);
                    joined.resize(t + 1);
                }
            }
            if (meet == chain.size()) {
                // Laid out on from the last line, up to a window of the chain.
                const auto [from, to] = lastLine(joined.back());
                PieceJob on = parts[k];
                on.guessed = false;
                on.resume = from;
                on.resumeEnd = to;
                on.resumeCarrier = carrierAt(scripts, from);
                on.until = k + 1 < parts.size() ? parts[k].until : -1;
                on.stopAt = [&](int start, int contextEnd, std::uint32_t) {
                    const auto f = firsts.find(lineKey(start, contextEnd));
                    if (f == firsts.end()) return false;
                    meet = f->second;
                    return true;
                };
                std::vector<MeasuredPiece> more;
                if (!windows(on, more, scripts)) return {};
                for (MeasuredPiece& m : more) joined.push_back(std::move(m));
            }
            for (std::size_t i = meet; i < chain.size(); ++i) joined.push_back(std::move(chain[i]));
        }
        return joined;
    }

    // The carrier of a window that starts at `byte` of a windowed paragraph whose scripts are known where
    // they stand (not where brackets pair across scripts).
    std::uint32_t carrierAt(const ParagraphScripts& scripts, int byte) const {
        if (ownScript(g_utf8_get_char(text_.data() + byte))) return 0;
        const std::uint32_t lead =
            scripts.firstOwn >= 0 ? g_utf8_get_char(text_.data() + scripts.firstOwn) : 0;
        if (!scripts.mixed || scripts.firstOwn < 0 || scripts.firstOwn >= byte) return lead;
        for (const char* p = text_.data() + byte; p > text_.data() + scripts.firstOwn;) {
            p = g_utf8_prev_char(p);
            if (const gunichar c = g_utf8_get_char(p); ownScript(c)) return c;
        }
        return lead;
    }

  private:
    bool underlined(int start, int end) const {
        return underlineEnd_ > underlineStart_ && start < underlineEnd_ && underlineStart_ < end;
    }
    PangoLayout* layout(int start, int end, std::uint32_t carrier = 0) const {
        return newPieceLayout(context_, settings_, text_, start, end, carrier, underlineStart_,
                              underlineEnd_);
    }
    // Hands a layout made for a piece to it while this thread may keep more, else lets it go.
    void keepOrRelease(MeasuredPiece& piece, PangoLayout* layout) {
        if (keep_ > 0) {
            --keep_;
            piece.layout.reset(layout);
        } else {
            g_object_unref(layout);
        }
    }

    void block(const PieceJob& job, std::vector<MeasuredPiece>& out) {
        const bool alike = job.alike && !underlined(job.start, job.end);
        if (alike && fromParagraphsSeen(job, out)) return;
        PangoLayout* l = layout(job.start, job.end, job.carrier);
        const LaidOut laid(l);
        // A piece that ends with a line break ends with an empty line of its own: the next piece shows it. A
        // carrier stands on a line of its own before it.
        const int firstShown = job.carrier ? 1 : 0;
        const int count = static_cast<int>(laid.lines.size()) - firstShown - (job.end > job.textEnd ? 1 : 0);
        MeasuredPiece piece;
        piece.shape = shapeOf(laid, text_, job.start, job.end, job.carrier, firstShown, count, job.end);
        piece.start = job.start;
        keepOrRelease(piece, l);
        out.push_back(std::move(piece));
        if (alike) remember(job, laid);
    }

    // The job's paragraphs from those laid out before and those that are one line whatever their glyphs, when
    // every one of them is either.
    bool fromParagraphsSeen(const PieceJob& job, std::vector<MeasuredPiece>& out) {
        auto shape = std::make_shared<PieceShape>();
        Boxes boxes;
        Paragraphs walk(text_, job.start, job.rtlBefore ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_WEAK_LTR);
        std::string_view before;
        bool beforeRtl = false;
        const ParagraphsSeen::Lines* lines = nullptr;
        for (Paragraph p; walk.next(p);) {
            const std::string_view own(text_.data() + p.start, static_cast<std::size_t>(p.next - p.start));
            // A run of like paragraphs (empty lines) is found with a look at the one before.
            if (!lines || p.rtl() != beforeRtl || own != before) {
                lines = seen_.find(own, p.rtl());
                if (!lines && (lines = oneLine_.find(text_, p))) shape->unshaped = true;
            }
            if (!lines) return false;
            for (int s : lines->nonStops) shape->nonStops.push_back(shape->chars + s);
            for (const LineShape& l : lines->lines) shape->lines.add(l);
            shape->chars += lines->chars;
            boxes.take(lines->boxes);
            before = own;
            beforeRtl = p.rtl();
            if (p.end >= job.textEnd) break;
        }
        shape->lines.finish();
        shape->bytes = job.end - job.start;
        shape->left = boxes.left;
        shape->right = boxes.right;
        shape->widest = boxes.widest;
        shape->layoutEnd = job.end - job.start;
        shape->carrier = job.carrier;
        shape->firstShown = job.carrier ? 1 : 0;
        MeasuredPiece piece;
        piece.shape = std::move(shape);
        piece.start = job.start;
        out.push_back(std::move(piece));
        return true;
    }

    // Keeps the lines of the job's paragraphs, up to a piece long, for like ones to come (not the one its
    // carrier stands in).
    void remember(const PieceJob& job, const LaidOut& laid) {
        Paragraphs walk(text_, job.start, job.rtlBefore ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_WEAK_LTR);
        const int origin = job.start - carrierBytes(job.carrier);
        int line = 0, chars = carrierChars(job.carrier);
        bool carried = job.carrier != 0;
        const int n = static_cast<int>(laid.lines.size());
        for (Paragraph p; walk.next(p);) {
            // Its lines start before the next paragraph; the text's last paragraph takes the lines left.
            const int first = line;
            const bool last = p.next == p.end;
            while (line < n && (last || origin + laid.lines[static_cast<std::size_t>(line)].start < p.next))
                ++line;
            const int own = charsBetween(text_, p.start, p.next);
            const std::string_view bytes(text_.data() + p.start, static_cast<std::size_t>(p.next - p.start));
            if (p.next - p.start <= kPieceBytes && line > first && !carried && !seen_.find(bytes, p.rtl())) {
                ParagraphsSeen::Lines lines{{}, {}, own, {}};
                shapesOf(laid, text_, job.start, carrierBytes(job.carrier), first, line - first, p.next,
                         [&](const LineShape& s, const LaidOut::Line& l) {
                             lines.lines.push_back(s);
                             lines.boxes.take(l.x, l.width);
                         });
                for (int i = 0; i < own; ++i)
                    if (!laid.stop(chars + i)) lines.nonStops.push_back(i);
                seen_.add(bytes, p.rtl(), std::move(lines));
            }
            chars += own;
            carried = false;
            if (p.end >= job.textEnd) break;
        }
    }

    // Whether bytes [start, end) of the paragraph, laid out after `carrier`, take the scripts they take in
    // the whole paragraph.
    bool sameScripts(ScriptRuns& paragraph, int start, int end, std::uint32_t carrier) const {
        ScriptRuns window(text_, start, end, carrier);
        for (int at = start; at < end;) {
            const ScriptRuns::Run& w = window.at(at);
            const ScriptRuns::Run& p = paragraph.at(at);
            if (w.script != p.script) return false;
            at = std::min(w.end, p.end);
        }
        return true;
    }

    // The bidirectional type of a character, and whether it is strong.
    static PangoBidiType bidiType(gunichar c) {
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        return pango_bidi_type_for_unichar(c);
        G_GNUC_END_IGNORE_DEPRECATIONS
    }
    static bool strong(PangoBidiType t) {
        return t == PANGO_BIDI_TYPE_L || t == PANGO_BIDI_TYPE_R || t == PANGO_BIDI_TYPE_AL;
    }
    PangoBidiType bidiAt(int byte) const { return bidiType(g_utf8_get_char(text_.data() + byte)); }
    int before(int byte) const {
        return static_cast<int>(g_utf8_prev_char(text_.data() + byte) - text_.data());
    }

    // Whether the characters of a right-to-left window over bytes [start, end) of the job's paragraph, laid
    // out after `carrier`, start as they do in the whole paragraph: nothing before the window joins a number
    // to it, and what comes before its first strong character sees a strong character of the kind the
    // paragraph has before it (after a left-to-right one, neutrals and numbers go left to right; after an
    // Arabic letter numbers are Arabic numbers, which take in other separators); and no run of currency and
    // percent signs that its shown lines may end with is cut from the number after it.
    bool levelsStartAsWhole(const PieceJob& job, int start, int end, std::uint32_t carrier) const {
        const auto joins = [](PangoBidiType t) {
            return t == PANGO_BIDI_TYPE_EN || t == PANGO_BIDI_TYPE_AN || t == PANGO_BIDI_TYPE_ES ||
                   t == PANGO_BIDI_TYPE_ET || t == PANGO_BIDI_TYPE_CS || t == PANGO_BIDI_TYPE_NSM ||
                   t == PANGO_BIDI_TYPE_BN;
        };
        // (The shown lines end kWindowMargin characters or more before the window does.)
        if (const PangoBidiType after = end < job.textEnd ? bidiAt(end) : PANGO_BIDI_TYPE_ON;
            after == PANGO_BIDI_TYPE_EN || after == PANGO_BIDI_TYPE_BN) {
            int signs = 0;
            for (int at = end; at > start && signs < kWindowMargin; ++signs) {
                at = before(at);
                if (const PangoBidiType t = bidiAt(at); t != PANGO_BIDI_TYPE_ET && t != PANGO_BIDI_TYPE_BN)
                    break;
            }
            if (signs >= kWindowMargin) return false;
        }
        if (start <= job.start) return true;
        const PangoBidiType first = bidiAt(start);
        // A mark takes the type of the character before it.
        if (first == PANGO_BIDI_TYPE_NSM || first == PANGO_BIDI_TYPE_BN ||
            (joins(first) && joins(bidiAt(before(start)))))
            return false;
        if (strong(first)) return true;
        // Before any strong character the window sees its right-to-left start.
        const PangoBidiType seen =
            carrier && strong(bidiType(carrier)) ? bidiType(carrier) : PANGO_BIDI_TYPE_R;
        PangoBidiType actual = PANGO_BIDI_TYPE_R;  // the paragraph's start counts as right to left
        const int reach = std::max(job.start, start - kStrongReach);
        for (int at = start; at > job.start;) {
            at = before(at);
            if (at < reach) return false;
            if (const PangoBidiType t = bidiAt(at); strong(t)) {
                actual = t;
                break;
            }
        }
        if (actual == seen) return true;
        if (actual == PANGO_BIDI_TYPE_L || seen == PANGO_BIDI_TYPE_L) return false;
        // Right to left either way: only European digits before the window's first strong character differ.
        for (const char *p = text_.data() + start, *stop = text_.data() + end; p < stop;
             p = g_utf8_next_char(p)) {
            const PangoBidiType t = bidiType(g_utf8_get_char(p));
            if (strong(t)) return true;
            if (t == PANGO_BIDI_TYPE_EN) return false;
        }
        return false;
    }

    // Whether the neutrals that the shown lines of a right-to-left window end with, up to `shownEnd`, have
    // the strong character after them in the window (bytes [shownEnd, end)), or a right-to-left one before
    // them, which gives them its level whatever comes after.
    bool levelsEndAsWhole(const PieceJob& job, int shownEnd, int end) const {
        for (int at = end; at > shownEnd;) {
            at = before(at);
            if (strong(bidiAt(at))) return true;
        }
        const int reach = std::max(job.start, shownEnd - kStrongReach);
        for (int at = shownEnd; at > job.start;) {
            at = before(at);
            if (at < reach) return false;
            if (const PangoBidiType t = bidiAt(at); strong(t)) return t != PANGO_BIDI_TYPE_L;
        }
        return true;
    }

    // The layout of bytes [start, end) after `carrier`: laid out before, or now, and then handed back too
    // while this thread may keep more layouts (the others go at once: over a long paragraph they would hold
    // the glyphs of all of it).
    std::pair<std::shared_ptr<const LaidOut>, PangoLayout*> layOut(int start, int end,
                                                                   std::uint32_t carrier) {
        const std::string_view own(text_.data() + start, static_cast<std::size_t>(end - start));
        const bool plain = !underlined(start, end);
        if (plain)
            if (auto laid = windowsSeen_.find(carrier, own)) return {std::move(laid), nullptr};
        PangoLayout* l = layout(start, end, carrier);
        auto laid = std::make_shared<const LaidOut>(l);
        if (plain) windowsSeen_.add(carrier, own, laid);
        if (keep_ > 0) {
            --keep_;
            return {std::move(laid), l};
        }
        g_object_unref(l);
        return {std::move(laid), nullptr};
    }

    struct Window {
        int start, end;  // the text its layout holds
        std::uint32_t carrier;
        int firstShown, count, shownEnd;
        std::shared_ptr<const LaidOut> laid;
        PangoLayout* made;  // the layout, when it was made for this window

        int origin() const { return start - carrierBytes(carrier); }
        std::pair<int, int> line(int k) const {
            const LaidOut::Line& l = laid->lines[static_cast<std::size_t>(k)];
            return {origin() + l.start, origin() + l.start + l.length};
        }
    };

    // How a window was asked for: where it starts, the text it takes, the end of its first line (-1: it
    // starts the paragraph), its carrier and the characters to a line it was guessed with; and what came of
    // it: all the text it read (to `reach`) and the window it made.
    struct Asked {
        int start, end, contextEnd;
        std::uint32_t carrier;
        int perLine;
        int reach;
        std::size_t window;
    };

    // How many windows after the one `asked` for come out as it does moved on by `period` bytes each time:
    // the text repeats itself that far, with its scripts, and the last of them still stops short of the
    // paragraph's end.
    int repeats(const PieceJob& job, const Asked& asked, int period, ScriptRuns* scripts) const {
        int limit = job.textEnd;
        if (underlineEnd_ > underlineStart_ && underlineEnd_ > asked.start)
            limit = std::min(limit, std::max(asked.start, underlineStart_));
        const int until = repeatsUntil(text_, asked.start, period, limit);
        const int reach = asked.reach - asked.start;
        int n = (until - asked.start - reach - 1) / period;
        // Where scripts mix, the windows repeat within one run of a script.
        if (scripts && n > 0) {
            const ScriptRuns::Run& run = scripts->at(asked.start);
            n = run.start > asked.start ? 0 : std::min(n, (run.end - asked.start - reach) / period);
        }
        return std::max(n, 0);
    }

    // Windows over one paragraph; false (and nothing added) where a window would break it otherwise than one
    // layout of it does.
    bool windows(const PieceJob& job, std::vector<MeasuredPiece>& out, const ParagraphScripts& paragraph) {
        std::vector<Window> done;
        const auto fail = [&](PangoLayout* l) {
            if (l) g_object_unref(l);
            for (const Window& w : done)
                if (w.made) g_object_unref(w.made);
            return false;
        };
        const std::uint32_t lead =
            paragraph.firstOwn >= 0 ? g_utf8_get_char(text_.data() + paragraph.firstOwn) : 0;
        const bool resumed = job.resume > job.start;
        int start = resumed ? job.resume : job.start, contextEnd = resumed ? job.resumeEnd : -1, end = -1;
        const auto ownAt = [&](int byte) { return ownScript(g_utf8_get_char(text_.data() + byte)); };
        std::uint32_t carrier = !resumed ? 0 : paragraph.mixed ? job.resumeCarrier : ownAt(start) ? 0 : lead;
        // The script a character of no script of its own takes: in a paragraph of one script of its own, that
        // one; where scripts mix but no brackets pair, that of the last character of a script of its own
        // before it (the paragraph is read up to `readTo`, where the last such character is `lastOwn`); else
        // as Pango's runs over the paragraph from the window's start give it (after its carrier, they come
        // out as from the paragraph's start).
        std::optional<ScriptRuns> scripts;
        if (paragraph.mixed && paragraph.brackets) scripts.emplace(text_, start, job.textEnd, carrier);
        int readTo = start;
        std::uint32_t lastOwn = carrier;
        const auto ownBefore = [&](int byte) {
            if (byte < readTo) {
                readTo = job.start;
                lastOwn = 0;
            }
            const char* end = text_.data() + byte;
            for (const char* p = text_.data() + readTo; (p = skipAsciiNeutral(p, end)) < end;
                 p = g_utf8_next_char(p))
                if (const gunichar c = g_utf8_get_char(p); ownScript(c)) lastOwn = c;
            readTo = byte;
            return lastOwn;
        };
        const auto carrierAt = [&](int byte) -> std::uint32_t {
            if (ownAt(byte)) return 0;
            if (!paragraph.mixed) return lead;
            if (scripts) return scripts->sample(scripts->at(byte));
            const std::uint32_t before = ownBefore(byte);
            return before ? before : lead;
        };
        const auto scriptsHold = [&](int from, int to, std::uint32_t c) {
            return !scripts || sameScripts(*scripts, from, to, c);
        };
        // Characters to a line: first a guess at half a font size each, then what the lines laid out held.
        int perLine = std::max(4, 2 * settings_.wrapWidth() / settings_.fontSize());
        bool stopped = false;
        const auto windowEnd = [&](int from, int contextChars) {
            return advance(text_, from, contextChars + perLine * kWindowLines + kWindowMargin, job.textEnd);
        };
        // Windows taken up again end at a line where an old window starts (after that carrier).
        const auto stopsAt = [&](Window& w, int k, std::uint32_t lineCarrier) {
            const auto [lineStart, lineEnd] = w.line(w.firstShown + k);
            if (!job.stopAt(lineStart, lineEnd, lineCarrier)) return false;
            w.count = k + 1;
            w.shownEnd = lineEnd;
            return true;
        };
        std::optional<Asked> before;  // the last window laid out
        for (;;) {
            if (job.until >= 0 && start >= job.until && !done.empty()) break;
            if (end < 0) end = windowEnd(start, contextEnd < 0 ? 0 : charsBetween(text_, start, contextEnd));
            const bool last = end >= job.textEnd;
            // Where the text repeats itself, a window asked for as the one before moved on comes out as it
            // did moved on, and so do the ones after it as far as the text repeats.
            if (!last && before && contextEnd >= 0 && before->contextEnd >= 0 && carrier == before->carrier &&
                perLine == before->perLine && start > before->start &&
                end - start == before->end - before->start &&
                contextEnd - start == before->contextEnd - before->start) {
                const int period = start - before->start;
                if (const int n = repeats(job, *before, period, scripts ? &*scripts : nullptr); n > 0) {
                    // What the paragraph gives the first of them, it gives them all.
                    if (paragraph.mixed && !scripts) ownBefore(start);
                    const int seen = readTo;
                    const std::uint32_t seenOwn = lastOwn;
                    const Window model = done[before->window];
                    std::vector<std::uint32_t> carriers;
                    for (int j = 1; j <= n && !stopped; ++j) {
                        Window w = model;
                        w.start += j * period;
                        w.end += j * period;
                        w.shownEnd += j * period;
                        w.made = nullptr;
                        if (job.rtlWindows && !levelsStartAsWhole(job, w.start, w.end, w.carrier))
                            return fail(nullptr);
                        for (int k = 0; job.stopAt && k < w.count && !stopped; ++k) {
                            if (j == 1) carriers.push_back(carrierAt(w.line(w.firstShown + k).first));
                            stopped = stopsAt(w, k, carriers[static_cast<std::size_t>(k)]);
                        }
                        done.push_back(std::move(w));
                    }
                    if (stopped) break;
                    const int moved = n * period;
                    readTo = seen + moved;
                    lastOwn = seenOwn;
                    start += moved;
                    end += moved;
                    contextEnd += moved;
                    before->start += moved;
                    before->end += moved;
                    before->contextEnd += moved;
                    before->reach += moved;
                    before->window = done.size() - 1;
                    if (scripts) scripts->forget(start);
                    continue;
                }
            }
            Asked asked{start, end, contextEnd, carrier, perLine, 0, 0};
            if (job.rtlWindows && !levelsStartAsWhole(job, start, last ? job.textEnd : end, carrier))
                return fail(nullptr);
            auto [laid, made] = layOut(start, last ? job.end : end, carrier);
            Window w{start, last ? job.end : end, carrier, 0, 0, 0, laid, made};
            const int n = static_cast<int>(laid->lines.size());
            // A right-to-left window without a strong character would come out left to right.
            if (job.rtlWindows && !laid->rtl) return fail(made);
            // A window after the first starts at the last line shown before, which must come out as it did; a
            // carrier may stand on a line of its own before it.
            const int context = carrier && n > 1 && w.line(0).second <= start ? 1 : 0;
            w.firstShown = contextEnd < 0 ? 0 : context + 1;
            if (contextEnd >= 0 && w.line(context).second != contextEnd) return fail(made);
            int next = -1, nextEnd = -1;
            std::uint32_t nextCarrier = 0;
            if (last) {
                w.count = n - w.firstShown - (job.end > job.textEnd ? 1 : 0);
                if (w.count <= 0) return fail(made);
            } else {
                while (w.firstShown + w.count < n - 1 &&
                       charsBetween(text_, w.line(w.firstShown + w.count).second, end) >= kWindowMargin)
                    ++w.count;
                if (w.count > 0)
                    perLine = std::max(1, charsBetween(text_, w.line(w.firstShown).first,
                                                       w.line(w.firstShown + w.count - 1).second) /
                                              w.count);
                for (int k = 0; job.stopAt && k < w.count && !stopped; ++k)
                    stopped = stopsAt(w, k, carrierAt(w.line(w.firstShown + k).first));
                if (stopped) {
                    done.push_back(std::move(w));
                    break;
                }
                // The next window starts at the last line shown, where the text after it takes the scripts it
                // takes in the whole paragraph.
                for (; w.count > 0; --w.count) {
                    const auto line = w.line(w.firstShown + w.count - 1);
                    next = line.first;
                    nextEnd = windowEnd(next, charsBetween(text_, line.first, line.second));
                    nextCarrier = carrierAt(next);
                    if (scriptsHold(next, nextEnd, nextCarrier)) break;
                }
            }
            if (w.count == 0) {
                if (made) g_object_unref(made);
                perLine *= 2;
                end = windowEnd(start, contextEnd < 0 ? 0 : charsBetween(text_, start, contextEnd));
                if (contextEnd >= 0 && !scriptsHold(start, end, carrier)) return fail(nullptr);
                continue;
            }
            const int lastShownEnd = w.line(w.firstShown + w.count - 1).second;
            if (job.rtlWindows && !last && !levelsEndAsWhole(job, lastShownEnd, end)) return fail(w.made);
            w.shownEnd = last ? job.end : lastShownEnd;
            done.push_back(std::move(w));
            if (last) break;
            asked.reach = std::max(asked.end, nextEnd);
            asked.window = done.size() - 1;
            before = asked;
            start = next;
            end = nextEnd;
            carrier = nextCarrier;
            contextEnd = lastShownEnd;
            if (scripts) scripts->forget(start);
        }
        // Windows that show the same lines of the same layout share what they show.
        const Window* like = nullptr;
        std::shared_ptr<const PieceShape> shape;
        for (const Window& w : done) {
            if (!like || w.laid != like->laid || w.firstShown != like->firstShown || w.count != like->count ||
                w.shownEnd - w.start != like->shownEnd - like->start)
                shape = shapeOf(*w.laid, text_, w.start, w.end, w.carrier, w.firstShown, w.count, w.shownEnd);
            like = &w;
            MeasuredPiece piece;
            piece.shape = shape;
            piece.start = w.line(w.firstShown).first;
            piece.layout.reset(w.made);
            out.push_back(std::move(piece));
        }
        return true;
    }

    PangoContext* context_;
    const std::string& text_;
    const LayoutSettings& settings_;
    int underlineStart_, underlineEnd_;
    int keep_;
    ParagraphsSeen seen_;
    OneLineParagraphs oneLine_;
    WindowsSeen windowsSeen_;
};

}  // namespace

void LayoutRelease::operator()(PangoLayout* layout) const {
    g_object_unref(layout);
}

std::vector<PieceJob> planPieces(const std::string& text, const LayoutSettings& settings) {
    const int size = static_cast<int>(text.size());
    if (!settings.wraps()) {
        // Without wrapping, lines that are not flush left are placed by the widest line of their layout: only
        // one layout of the whole text places them right.
        bool split = settings.alignedLeft();
        Paragraphs all(text, 0, leanOf(text));
        for (Paragraph p; split && all.next(p);) split = p.base != PANGO_DIRECTION_RTL;
        if (!split) {
            PieceJob whole{0, size, size, false, false};
            whole.alike = false;
            return {whole};
        }
    }
    return planPieces(text, settings, 0, leanOf(text) == PANGO_DIRECTION_RTL, {});
}

std::vector<PieceJob> planPieces(const std::string& text, const LayoutSettings& settings, int from,
                                 bool rtlBefore, const std::function<bool(int, bool)>& stopBefore) {
    const PangoDirection lean = rtlBefore ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_WEAK_LTR;
    const int size = static_cast<int>(text.size());
    const auto textOf = [&](const Paragraph& p) {
        return std::string_view(text).substr(static_cast<std::size_t>(p.start),
                                             static_cast<std::size_t>(p.end - p.start));
    };
    Paragraphs paragraphs(text, from, lean);
    Paragraph p{};
    bool more = paragraphs.next(p);
    std::vector<PieceJob> jobs;
    while (more) {
        const Paragraph first = p;
        Paragraph last = p;
        bool windows = false, rtlWindows = false, stopped = false;
        const auto take = [&] {
            last = p;
            more = paragraphs.next(p);
        };
        // Whether the job ends before paragraph `p`, which may start a layout.
        const auto endsBefore = [&] {
            stopped = stopBefore && stopBefore(p.start, last.base == PANGO_DIRECTION_RTL);
            return stopped;
        };
        take();
        if (first.isLong()) {
            // Windows keep to a paragraph whose characters keep their levels where it is cut: left to right,
            // or right to left of its own with no embedding (its windows check the levels where they start).
            rtlWindows = first.own == PANGO_DIRECTION_RTL && noEmbeddings(textOf(first));
            windows = settings.wraps() && (first.rtl() ? rtlWindows : onlyLeftToRight(textOf(first)));
        } else {
            bool strong = first.own != PANGO_DIRECTION_NEUTRAL;
            int bytes = first.next - first.start, lines = first.end > first.start ? 1 : 0;
            while (more) {
                if (bytes >= kPieceBytes || lines >= kPieceParagraphs || p.isLong() || endsBefore()) break;
                lines += p.end > p.start ? 1 : 0;
                // The neutral paragraphs at the start take the first strong direction of the layout's text.
                if (!strong && p.own == PANGO_DIRECTION_RTL && first.base != PANGO_DIRECTION_RTL) break;
                strong = strong || p.own != PANGO_DIRECTION_NEUTRAL;
                bytes += p.next - p.start;
                take();
            }
        }
        jobs.push_back({first.start, last.end, more ? p.start : size, windows, rtlBefore});
        jobs.back().carrier = first.carrier();
        jobs.back().rtlWindows = windows && rtlWindows;
        rtlBefore = last.base == PANGO_DIRECTION_RTL;
        if (stopped || (more && !stopped && endsBefore())) break;
    }
    return jobs;
}

std::vector<MeasuredPiece> measurePieces(const std::vector<PieceJob>& jobs, const std::string& text,
                                         const LayoutSettings& settings, PangoContext* context,
                                         int underlineStart, int underlineEnd, bool helpers, int keep) {
    std::size_t hands = 1;
    if (helpers && text.size() >= kParallelBytes) {
        const std::size_t cores = std::max(1u, std::thread::hardware_concurrency()) - 1;
        hands += std::min({static_cast<std::size_t>(kMostHelpers), cores, text.size() / kHelperBytes});
    }
    // What the threads lay out: the jobs, and a long paragraph in windows as chains of windows from guessed
    // line starts, one for each hand (not where brackets carry scripts across its runs).
    std::vector<PieceJob> parts;
    std::vector<std::vector<std::size_t>> partsOf(jobs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const PieceJob& job = jobs[i];
        const std::size_t chains =
            std::min(hands, static_cast<std::size_t>(job.textEnd - job.start) / kChainBytes);
        ParagraphScripts scripts;
        if (job.windows && chains > 1 && job.resume < 0)
            scripts = job.scripts
                          ? *job.scripts
                          : scriptsOf(std::string_view(text.data() + job.start,
                                                       static_cast<std::size_t>(job.textEnd - job.start)),
                                      job.start);
        if (!job.windows || chains < 2 || job.resume >= 0 || (scripts.mixed && scripts.brackets)) {
            partsOf[i].push_back(parts.size());
            parts.push_back(job);
            continue;
        }
        const int length = job.textEnd - job.start;
        std::vector<int> guesses;
        for (std::size_t k = 1; k < chains; ++k) {
            // A line start is guessed after a space near the chain's share of the paragraph, else at the
            // character there.
            const char* s = text.data();
            int g = job.start +
                    static_cast<int>(static_cast<std::int64_t>(length) * static_cast<std::int64_t>(k) /
                                     static_cast<std::int64_t>(chains));
            while ((static_cast<unsigned char>(s[g]) & 0xC0) == 0x80) ++g;
            for (int n = 0; n < kGuessReach && g + n < job.textEnd; ++n)
                if (s[g + n] == ' ' && s[g + n + 1] != ' ') {
                    g += n + 1;
                    break;
                }
            guesses.push_back(g);
        }
        Worker starts(context, text, settings, underlineStart, underlineEnd, 0);
        for (std::size_t k = 0; k < chains; ++k) {
            PieceJob part = job;
            part.scripts = scripts;
            if (k > 0) {
                part.guessed = true;
                part.resume = guesses[k - 1];
                part.resumeCarrier = starts.carrierAt(scripts, part.resume);
            }
            if (k + 1 < chains)
                part.until = guesses[k] + std::min(kChainOverlap, length / static_cast<int>(chains));
            partsOf[i].push_back(parts.size());
            parts.push_back(std::move(part));
        }
    }
    std::vector<std::vector<MeasuredPiece>> results(parts.size());
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto work = [&](Worker worker) {
        try {
            for (std::size_t i; (i = next++) < parts.size();) results[i] = worker(parts[i]);
        } catch (...) {
            next = parts.size();
            std::lock_guard<std::mutex> hold(failureLock);
            if (!failure) failure = std::current_exception();
        }
    };
    std::vector<std::thread> helperThreads;
    for (std::size_t k = 0; k + 1 < std::min(hands, parts.size()); ++k) {
        try {
            helperThreads.emplace_back([&] {
                PangoContext* own = newContext();  // in this thread's own font map
                work(Worker(own, text, settings, underlineStart, underlineEnd, 0));
                g_object_unref(own);
            });
        } catch (const std::system_error&) {
            break;  // no more threads: fewer hands
        }
    }
    work(Worker(context, text, settings, underlineStart, underlineEnd, keep));
    for (std::thread& t : helperThreads) t.join();
    if (failure) std::rethrow_exception(failure);
    std::vector<MeasuredPiece> all;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        std::vector<MeasuredPiece> pieces;
        if (partsOf[i].size() == 1) {
            pieces = std::move(results[partsOf[i].front()]);
        } else {
            std::vector<std::vector<MeasuredPiece>> chains;
            std::vector<PieceJob> chainParts;
            for (std::size_t part : partsOf[i]) {
                chains.push_back(std::move(results[part]));
                chainParts.push_back(parts[part]);
            }
            Worker joiner(context, text, settings, underlineStart, underlineEnd, 0);
            pieces = joiner.join(jobs[i], chains, chainParts);
            // A paragraph whose windows do not come out is laid out whole, as on one thread.
            if (pieces.empty()) pieces = joiner(jobs[i]);
        }
        for (MeasuredPiece& p : pieces) {
            p.job = static_cast<int>(i);
            all.push_back(std::move(p));
        }
    }
    return all;
}

const char* skipAsciiNeutral(const char* p, const char* end) {
    constexpr std::uint64_t kHigh = 0x8080808080808080ull, kLow = 0x7F7F7F7F7F7F7F7Full;
    constexpr std::uint64_t kCase = 0x2020202020202020ull;
    for (; end - p >= 8; p += 8) {
        std::uint64_t w = 0;
        std::memcpy(&w, p, 8);
        // Over bytes below 0x80 in lower case, adding 0x1F reaches 0x80 from 'a' on and adding 0x05 from '{'
        // on.
        const std::uint64_t lower = (w | kCase) & kLow;
        const std::uint64_t letters =
            (lower + 0x1F1F1F1F1F1F1F1Full) & ~(lower + 0x0505050505050505ull) & kHigh;
        if ((w & kHigh) | letters) break;
    }
    for (; p < end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 0x80 || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z')) return p;
    }
    return end;
}

namespace {

bool explicitBidi(PangoBidiType t) {
    switch (t) {
        case PANGO_BIDI_TYPE_LRE:
        case PANGO_BIDI_TYPE_RLE:
        case PANGO_BIDI_TYPE_LRO:
        case PANGO_BIDI_TYPE_RLO:
        case PANGO_BIDI_TYPE_PDF:
        case PANGO_BIDI_TYPE_LRI:
        case PANGO_BIDI_TYPE_RLI:
        case PANGO_BIDI_TYPE_FSI:
        case PANGO_BIDI_TYPE_PDI:
            return true;
        default:
            return false;
    }
}

// Whether no character of s beyond ASCII is of a bidirectional type that `refuse` names; ASCII letters are
// refused when `letters` says so (no other ASCII character is strong or explicit).
template <class Refuse>
bool noneRefused(std::string_view s, bool letters, Refuse&& refuse) {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    const char* end = s.data() + s.size();
    for (const char* p = s.data(); (p = skipAsciiNeutral(p, end)) < end;) {
        if (static_cast<unsigned char>(*p) < 0x80) {
            if (letters) return false;
            ++p;
            continue;
        }
        if (refuse(pango_bidi_type_for_unichar(g_utf8_get_char(p)))) return false;
        p = g_utf8_next_char(p);
    }
    G_GNUC_END_IGNORE_DEPRECATIONS
    return true;
}

}  // namespace

// Every character's embedding level in a left-to-right paragraph is 0 wherever its text is cut:
// nothing right-to-left and no explicit embedding, override or isolate.
bool onlyLeftToRight(std::string_view s) {
    return noneRefused(s, false, [](PangoBidiType t) {
        return t == PANGO_BIDI_TYPE_R || t == PANGO_BIDI_TYPE_AL || t == PANGO_BIDI_TYPE_AN ||
               explicitBidi(t);
    });
}

bool noEmbeddings(std::string_view s) {
    return noneRefused(s, false, explicitBidi);
}

namespace {

// The script of the character at p, and the next character's start: over ASCII, letters are Latin and the
// rest of no script of their own.
int scriptOf(const char*& p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c < 0x80) {
        ++p;
        return (c | 0x20) >= 'a' && (c | 0x20) <= 'z' ? static_cast<int>(G_UNICODE_SCRIPT_LATIN)
                                                      : static_cast<int>(G_UNICODE_SCRIPT_COMMON);
    }
    const int script = static_cast<int>(g_unichar_get_script(g_utf8_get_char(p)));
    p = g_utf8_next_char(p);
    return script;
}

bool ownScriptCode(int script) {
    return script != G_UNICODE_SCRIPT_COMMON && script != G_UNICODE_SCRIPT_INHERITED &&
           script != G_UNICODE_SCRIPT_UNKNOWN;
}

}  // namespace

bool ownScript(std::uint32_t c) {
    return ownScriptCode(static_cast<int>(g_unichar_get_script(c)));
}

int firstOwnOf(std::string_view s) {
    const char* end = s.data() + s.size();
    for (const char* p = s.data(); (p = skipAsciiNeutral(p, end)) < end;) {
        const char* at = p;
        if (ownScriptCode(scriptOf(p))) return static_cast<int>(at - s.data());
    }
    return -1;
}

bool otherScript(std::string_view s, int& script) {
    for (const char* p = s.data(); p < s.data() + s.size();) {
        const int own = scriptOf(p);
        if (!ownScriptCode(own)) continue;
        if (script == static_cast<int>(G_UNICODE_SCRIPT_COMMON)) script = own;
        if (own != script) return true;
    }
    return false;
}

ParagraphScripts scriptsOf(std::string_view s, int start) {
    ParagraphScripts out;
    int lead = static_cast<int>(G_UNICODE_SCRIPT_COMMON);
    for (const char* p = s.data(); p < s.data() + s.size();) {
        const char* at = p;
        const auto c = static_cast<unsigned char>(*p);
        const int script = scriptOf(p);
        if (!ownScriptCode(script)) {
            out.brackets = out.brackets || pairedBracket(c < 0x80 ? c : g_utf8_get_char(at));
            continue;
        }
        if (out.firstOwn < 0) {
            out.firstOwn = start + static_cast<int>(at - s.data());
            lead = script;
        }
        out.mixed = out.mixed || script != lead;
    }
    return out;
}

bool holdsBracket(std::string_view s) {
    for (const char* p = s.data(); p < s.data() + s.size(); p = g_utf8_next_char(p))
        if (pairedBracket(g_utf8_get_char(p))) return true;
    return false;
}

bool pairedBracket(std::uint32_t c) {
    if (c < 0x80)
        return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}';
    // The pairs that Pango's script runs match, opening and closing.
    static constexpr std::uint32_t pairs[] = {
        0x0028, 0x0029, 0x003c, 0x003e, 0x005b, 0x005d, 0x007b, 0x007d, 0x00ab, 0x00bb, 0x0f3a, 0x0f3b,
        0x0f3c, 0x0f3d, 0x169b, 0x169c, 0x2018, 0x2019, 0x201c, 0x201d, 0x2039, 0x203a, 0x2045, 0x2046,
        0x207d, 0x207e, 0x208d, 0x208e, 0x27e6, 0x27e7, 0x27e8, 0x27e9, 0x27ea, 0x27eb, 0x2983, 0x2984,
        0x2985, 0x2986, 0x2987, 0x2988, 0x2989, 0x298a, 0x298b, 0x298c, 0x298d, 0x298e, 0x298f, 0x2990,
        0x2991, 0x2992, 0x2993, 0x2994, 0x2995, 0x2996, 0x2997, 0x2998, 0x29fc, 0x29fd, 0x2e02, 0x2e03,
        0x2e04, 0x2e05, 0x2e09, 0x2e0a, 0x2e0c, 0x2e0d, 0x2e1c, 0x2e1d, 0x2e20, 0x2e21, 0x2e22, 0x2e23,
        0x2e24, 0x2e25, 0x2e26, 0x2e27, 0x2e28, 0x2e29, 0x3008, 0x3009, 0x300a, 0x300b, 0x300c, 0x300d,
        0x300e, 0x300f, 0x3010, 0x3011, 0x3014, 0x3015, 0x3016, 0x3017, 0x3018, 0x3019, 0x301a, 0x301b,
        0xfe59, 0xfe5a, 0xfe5b, 0xfe5c, 0xfe5d, 0xfe5e, 0xff08, 0xff09, 0xff3b, 0xff3d, 0xff5b, 0xff5d,
        0xff5f, 0xff60, 0xff62, 0xff63};
    gunichar mirror = 0;
    return std::binary_search(std::begin(pairs), std::end(pairs), c) || g_unichar_get_mirror_char(c, &mirror);
}

int carrierScript(std::uint32_t carrier) {
    return carrier ? static_cast<int>(g_unichar_get_script(carrier))
                   : static_cast<int>(G_UNICODE_SCRIPT_COMMON);
}

std::string carrierText(std::uint32_t carrier) {
    if (carrier == kRightToLeftMark) return "\u200F\u2029";
    char bytes[6];
    return carrier ? std::string(bytes, static_cast<std::size_t>(g_unichar_to_utf8(carrier, bytes)))
                   : std::string();
}

int carrierBytes(std::uint32_t carrier) {
    return static_cast<int>(carrierText(carrier).size());
}

int carrierChars(std::uint32_t carrier) {
    return carrier == kRightToLeftMark ? 2 : carrier ? 1 : 0;
}

PangoLayout* newPieceLayout(PangoContext* context, const LayoutSettings& settings, const std::string& text,
                            int start, int end, std::uint32_t carrier, int underlineStart, int underlineEnd) {
    PangoLayout* layout = pango_layout_new(context);
    settings.applyTo(layout);
    std::string own = carrierText(carrier);
    const int lead = static_cast<int>(own.size());
    if (lead) {
        own.append(text, static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
        pango_layout_set_text(layout, own.data(), static_cast<int>(own.size()));
    } else {
        pango_layout_set_text(layout, text.data() + start, end - start);
    }
    setAttributes(layout, lead, std::clamp(underlineStart, start, end) - start + lead,
                  std::clamp(underlineEnd, start, end) - start + lead);
    return layout;
}

}  // namespace rt::text
