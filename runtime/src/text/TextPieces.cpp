#include "TextPieces.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "TextLayout.h"
#include "Utf8.h"

namespace rt::text {

namespace {

// Short paragraphs share a piece until it holds this many bytes; a longer paragraph is a piece of its own,
// laid out in windows when it is all left to right and wraps. Within a piece Pango's count from the start of
// its text still grows with the square of the paragraphs; a kilobyte keeps that small and spreads the cost of
// starting a layout over enough text.
constexpr int kPieceBytes = 1024;
// A window over a long paragraph takes text for about this many lines (Pango goes over the rest of a
// window's long runs again for each of its lines)...
constexpr int kWindowLines = 6;
// ...and shows the lines that end this many characters or more before the window does: the last lines of a
// window were broken without the text after it.
constexpr int kWindowMargin = 32;
// Text from this size on is laid out on helper threads as well, at most this many of them: below it, making
// a thread and its fonts costs more than it saves.
constexpr std::size_t kParallelBytes = 64 << 10;
constexpr unsigned kHelpers = 3;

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

// A paragraph as one layout of the whole text sees it.
struct Paragraph {
    int start, end, next;  // bytes: its text, and where the next paragraph starts (after the line break)
    PangoDirection own;    // its first strong character's direction, or neutral
    // Its base direction: its own, or for a neutral paragraph that of the last strong one before it (before
    // any, the text's first strong direction; in a text with none, the context's).
    PangoDirection base;

    bool isLong() const { return end - start > kPieceBytes; }
    // Whether a layout that starts with this paragraph gives it (and the neutral ones after it) the same base
    // direction as one layout of the whole text: the layout takes the first strong direction of its own text,
    // else its context's (weakly left-to-right).
    bool canStartLayout() const { return own != PANGO_DIRECTION_NEUTRAL || base != PANGO_DIRECTION_RTL; }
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
        const char* s = text_.data();
        const int size = static_cast<int>(text_.size());
        const int start = next_;
        int delimiter = 0, after = 0;
        pango_find_paragraph_boundary(s + start, size - start, &delimiter, &after);
        const PangoDirection own = firstStrongDirection(s + start, delimiter);
        if (own != PANGO_DIRECTION_NEUTRAL) lean_ = own;
        p = {start, start + delimiter, start + after, own, lean_};
        done_ = after == delimiter;  // the last paragraph has no line break after it
        next_ = start + after;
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
    const PangoDirection d = firstStrongDirection(text.data(), static_cast<int>(text.size()));
    return d == PANGO_DIRECTION_NEUTRAL ? PANGO_DIRECTION_WEAK_LTR : d;
}

// The piece that `count` lines of a layout from its line `firstShown` make, up to byte `shownEnd`; the layout
// goes with it when `keep`, else it is let go.
MeasuredPiece measured(PangoLayout* layout, const std::string& text, int start, int end,
                       std::uint32_t carrier, int firstShown, int count, int shownEnd, bool keep) {
    MeasuredPiece piece{start, end, carrier, firstShown, {}, shownEnd, {}, -1, false, {}};
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    for (int k = 0; k < firstShown; ++k) pango_layout_iter_next_line(it);
    for (int k = 0; k < count; ++k, pango_layout_iter_next_line(it)) {
        const PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
        PangoRectangle r;
        pango_layout_iter_get_line_extents(it, nullptr, &r);
        piece.lines.push_back({line->start_index, line->length, r.x, r.y, r.width, r.height});
    }
    pango_layout_iter_free(it);
    const int firstByte = piece.origin() + piece.lines.front().start;
    const int from = (carrier ? 1 : 0) + charsBetween(text, start, firstByte);
    const int to = from + charsBetween(text, firstByte, shownEnd);
    int n = 0;
    const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout, &n);
    for (int i = from; i <= to; ++i) piece.stops.push_back(i < n && attrs[i].is_cursor_position);
    if (keep)
        piece.layout.reset(layout);
    else
        g_object_unref(layout);
    return piece;
}

// What a thread needs to lay out pieces: its own context and the text's settings.
struct Maker {
    PangoContext* context;
    const std::string& text;
    const LayoutSettings& settings;
    int underlineStart, underlineEnd;
    bool keep;  // the calling thread: its layouts may be kept

    PangoLayout* layout(int start, int end, std::uint32_t carrier = 0) const {
        return newPieceLayout(context, settings, text, start, end, carrier, underlineStart, underlineEnd);
    }

    void block(const PieceJob& job, std::vector<MeasuredPiece>& out) const {
        PangoLayout* l = layout(job.start, job.end);
        // A piece that ends with a line break ends with an empty line of its own: the next piece shows it.
        const int count = pango_layout_get_line_count(l) - (job.end > job.textEnd ? 1 : 0);
        out.push_back(measured(l, text, job.start, job.end, 0, 0, count, job.end, keep));
    }

    // Whether bytes [start, end) of the paragraph, laid out after `carrier`, take the scripts they take in
    // the whole paragraph.
    bool sameScripts(ScriptRuns& paragraph, int start, int end, std::uint32_t carrier) const {
        ScriptRuns window(text, start, end, carrier);
        for (int at = start; at < end;) {
            const ScriptRuns::Run& w = window.at(at);
            const ScriptRuns::Run& p = paragraph.at(at);
            if (w.script != p.script) return false;
            at = std::min(w.end, p.end);
        }
        return true;
    }

    // The carrier of a window that starts at `byte`: none at a character of a script of its own.
    std::uint32_t carrierAt(ScriptRuns& paragraph, int byte) const {
        return ownScript(g_utf8_get_char(text.data() + byte)) ? 0 : paragraph.sample(paragraph.at(byte));
    }

    // Windows over one paragraph; false (and nothing added) where a window would break it otherwise than one
    // layout of it does.
    bool windows(const PieceJob& job, std::vector<MeasuredPiece>& out) const {
        struct Window {
            int start, end;
            std::uint32_t carrier;
            int firstShown, count, shownEnd;
            PangoLayout* layout;
        };
        std::vector<Window> done;
        const auto fail = [&](PangoLayout* l) {
            if (l) g_object_unref(l);
            for (const Window& w : done) g_object_unref(w.layout);
            return false;
        };
        const bool resumed = job.resume > job.start;
        int start = resumed ? job.resume : job.start, contextEnd = resumed ? job.resumeEnd : -1, end = -1;
        std::uint32_t carrier = resumed ? job.resumeCarrier : 0;
        // The paragraph's scripts from the window's start: after its carrier, they come out as from the
        // paragraph's start.
        ScriptRuns scripts(text, start, job.textEnd, carrier);
        // Characters to a line: first a guess at half a font size each, then what the lines laid out held.
        int perLine = std::max(4, 2 * settings.wrapWidth() / settings.fontSize());
        bool stopped = false;
        const auto windowEnd = [&](int from, int contextChars) {
            return advance(text, from, contextChars + perLine * kWindowLines + kWindowMargin, job.textEnd);
        };
        for (;;) {
            if (end < 0) end = windowEnd(start, contextEnd < 0 ? 0 : charsBetween(text, start, contextEnd));
            const bool last = end >= job.textEnd;
            PangoLayout* l = layout(start, last ? job.end : end, carrier);
            const int origin = start - carrierBytes(carrier);
            std::vector<std::pair<int, int>> lines;  // bytes of the text: each line's start and end
            for (GSList* it = pango_layout_get_lines_readonly(l); it; it = it->next) {
                const auto* line = static_cast<const PangoLayoutLine*>(it->data);
                lines.emplace_back(origin + line->start_index, origin + line->start_index + line->length);
            }
            const int n = static_cast<int>(lines.size());
            // A window after the first starts at the last line shown before, which must come out as it did; a
            // carrier may stand on a line of its own before it.
            const int context = carrier && n > 1 && lines[0].second <= start ? 1 : 0;
            const int firstShown = contextEnd < 0 ? 0 : context + 1;
            if (contextEnd >= 0 && lines[static_cast<std::size_t>(context)].second != contextEnd)
                return fail(l);
            int count = 0;
            int next = -1, nextEnd = -1;
            std::uint32_t nextCarrier = 0;
            if (last) {
                count = n - firstShown - (job.end > job.textEnd ? 1 : 0);
                if (count <= 0) return fail(l);
            } else {
                while (firstShown + count < n - 1 &&
                       charsBetween(text, lines[static_cast<std::size_t>(firstShown + count)].second, end) >=
                           kWindowMargin)
                    ++count;
                if (count > 0) {
                    const int shown =
                        charsBetween(text, lines[static_cast<std::size_t>(firstShown)].first,
                                     lines[static_cast<std::size_t>(firstShown + count - 1)].second);
                    perLine = std::max(1, shown / count);
                }
                // Windows taken up again end at a line where an old window starts.
                for (int k = 0; job.stopAt && k < count; ++k) {
                    const auto& line = lines[static_cast<std::size_t>(firstShown + k)];
                    if (job.stopAt(line.first, line.second, carrierAt(scripts, line.first))) {
                        done.push_back({start, end, carrier, firstShown, k + 1, line.second, l});
                        stopped = true;
                        break;
                    }
                }
                if (stopped) break;
                // The next window starts at the last line shown, where the text after it takes the scripts it
                // takes in the whole paragraph.
                for (; count > 0; --count) {
                    const auto& line = lines[static_cast<std::size_t>(firstShown + count - 1)];
                    next = line.first;
                    nextEnd = windowEnd(next, charsBetween(text, line.first, line.second));
                    nextCarrier = carrierAt(scripts, next);
                    if (sameScripts(scripts, next, nextEnd, nextCarrier)) break;
                }
            }
            if (count == 0) {
                g_object_unref(l);
                perLine *= 2;
                end = windowEnd(start, contextEnd < 0 ? 0 : charsBetween(text, start, contextEnd));
                if (contextEnd >= 0 && !sameScripts(scripts, start, end, carrier)) return fail(nullptr);
                continue;
            }
            const auto& lastShown = lines[static_cast<std::size_t>(firstShown + count - 1)];
            done.push_back({start, last ? job.end : end, carrier, firstShown, count,
                            last ? job.end : lastShown.second, l});
            if (last) break;
            start = next;
            end = nextEnd;
            carrier = nextCarrier;
            contextEnd = lastShown.second;
            scripts.forget(start);
        }
        for (const Window& w : done)
            out.push_back(
                measured(w.layout, text, w.start, w.end, w.carrier, w.firstShown, w.count, w.shownEnd, keep));
        return true;
    }

    std::vector<MeasuredPiece> operator()(const PieceJob& job) const {
        std::vector<MeasuredPiece> out;
        const bool resumed = job.windows && windows(job, out) && job.resume > job.start;
        if (out.empty()) block(job, out);
        out.front().jobFirst = !resumed;
        return out;
    }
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
        if (!split) return {{0, size, size, false, false, -1, -1, 0, {}}};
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
        bool windows = false, stopped = false;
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
            windows = settings.wraps() && onlyLeftToRight(textOf(first));
            if (!windows)
                while (more && !p.canStartLayout()) take();
        } else {
            bool strong = first.own != PANGO_DIRECTION_NEUTRAL;
            int bytes = first.next - first.start;
            while (more) {
                if (p.canStartLayout() && (bytes >= kPieceBytes || p.isLong() || endsBefore())) break;
                // The neutral paragraphs at the start take the first strong direction of the layout's text.
                if (!strong && p.own == PANGO_DIRECTION_RTL && first.base != PANGO_DIRECTION_RTL) break;
                strong = strong || p.own != PANGO_DIRECTION_NEUTRAL;
                bytes += p.next - p.start;
                take();
            }
        }
        jobs.push_back({first.start, last.end, more ? p.start : size, windows, rtlBefore, -1, -1, 0, {}});
        rtlBefore = last.base == PANGO_DIRECTION_RTL;
        if (stopped || (more && !stopped && endsBefore())) break;
    }
    return jobs;
}

std::vector<MeasuredPiece> measurePieces(const std::vector<PieceJob>& jobs, const std::string& text,
                                         const LayoutSettings& settings, PangoContext* context,
                                         int underlineStart, int underlineEnd, bool helpers, int keep) {
    std::vector<std::vector<MeasuredPiece>> results(jobs.size());
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto work = [&](const Maker& maker) {
        try {
            for (std::size_t i; (i = next++) < jobs.size();) {
                // Only the first jobs keep their layouts: the others would hold a great many lines' glyphs.
                Maker m = maker;
                m.keep = maker.keep && i < static_cast<std::size_t>(keep);
                results[i] = m(jobs[i]);
                for (MeasuredPiece& piece : results[i]) piece.job = static_cast<int>(i);
            }
        } catch (...) {
            next = jobs.size();
            std::lock_guard<std::mutex> hold(failureLock);
            if (!failure) failure = std::current_exception();
        }
    };
    std::vector<std::thread> helperThreads;
    if (helpers && text.size() >= kParallelBytes && jobs.size() > 1) {
        const unsigned n = std::min(kHelpers, std::max(1u, std::thread::hardware_concurrency()) - 1);
        for (unsigned k = 0; k < n; ++k) {
            try {
                helperThreads.emplace_back([&] {
                    PangoContext* own = newContext();  // in this thread's own font map
                    work({own, text, settings, underlineStart, underlineEnd, false});
                    g_object_unref(own);
                });
            } catch (const std::system_error&) {
                break;  // no more threads: fewer hands
            }
        }
    }
    work({context, text, settings, underlineStart, underlineEnd, true});
    for (std::thread& t : helperThreads) t.join();
    if (failure) std::rethrow_exception(failure);
    std::vector<MeasuredPiece> all;
    for (auto& pieces : results)
        for (MeasuredPiece& p : pieces) all.push_back(std::move(p));
    return all;
}

// Every character's embedding level in a left-to-right paragraph is 0 wherever its text is cut:
// nothing right-to-left and no explicit embedding, override or isolate.
bool onlyLeftToRight(std::string_view s) {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    for (const char* p = s.data(); p < s.data() + s.size(); p = g_utf8_next_char(p)) {
        switch (pango_bidi_type_for_unichar(g_utf8_get_char(p))) {
            case PANGO_BIDI_TYPE_R:
            case PANGO_BIDI_TYPE_AL:
            case PANGO_BIDI_TYPE_AN:
            case PANGO_BIDI_TYPE_LRE:
            case PANGO_BIDI_TYPE_RLE:
            case PANGO_BIDI_TYPE_LRO:
            case PANGO_BIDI_TYPE_RLO:
            case PANGO_BIDI_TYPE_PDF:
            case PANGO_BIDI_TYPE_LRI:
            case PANGO_BIDI_TYPE_RLI:
            case PANGO_BIDI_TYPE_FSI:
            case PANGO_BIDI_TYPE_PDI:
                return false;
            default:
                break;
        }
    }
    G_GNUC_END_IGNORE_DEPRECATIONS
    return true;
}

bool ownScript(std::uint32_t c) {
    switch (g_unichar_get_script(c)) {
        case G_UNICODE_SCRIPT_COMMON:
        case G_UNICODE_SCRIPT_INHERITED:
        case G_UNICODE_SCRIPT_UNKNOWN:
            return false;
        default:
            return true;
    }
}

bool pairedBracket(std::uint32_t c) {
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

int carrierBytes(std::uint32_t carrier) {
    char bytes[6];
    return carrier ? g_unichar_to_utf8(carrier, bytes) : 0;
}

PangoLayout* newPieceLayout(PangoContext* context, const LayoutSettings& settings, const std::string& text,
                            int start, int end, std::uint32_t carrier, int underlineStart, int underlineEnd) {
    PangoLayout* layout = pango_layout_new(context);
    settings.applyTo(layout);
    const int lead = carrierBytes(carrier);
    if (lead) {
        std::string own(static_cast<std::size_t>(lead), '\0');
        g_unichar_to_utf8(carrier, own.data());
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
