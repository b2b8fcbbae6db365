#pragma once
// How a field's text is cut into pieces that Pango lays out one by one, and what each piece's layout shows.
//
// One Pango layout of a whole long text costs the square of its length: the layout counts the characters
// before every paragraph from the start of its text, and for every line it breaks off a long run of text
// (a word with nowhere to break, a run of spaces, dashes or slashes) it goes over the rest of the run again.
// So a text is laid out in pieces: runs of whole paragraphs of about a kilobyte, and windows of a few lines
// over a long paragraph. A piece starts only where its lines come out as they would in one layout of the
// whole text.
//
// What is laid out once is not laid out again: a paragraph that is the same as one laid out before, in the
// same direction (empty lines above all), takes its lines; a window over the same text after the same
// character takes the lines of the window laid out before; and where the text of a long paragraph repeats
// itself, its windows repeat as far as it does. A short paragraph that is one line whatever its glyphs is
// placed without being laid out at all, and shaped only when it is drawn or asked.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "LineTable.h"

struct _PangoContext;
struct _PangoLayout;

namespace rt::text {

class LayoutSettings;

struct LayoutRelease {
    void operator()(_PangoLayout* layout) const;
};

// What a carrier (PieceShape) puts before a piece's text in its layout: one character of a script, or for a
// right-to-left mark, a paragraph of the mark alone (whose direction the neutral paragraph after it takes);
// and the bytes and characters that takes.
std::string carrierText(std::uint32_t carrier);
int carrierBytes(std::uint32_t carrier);
int carrierChars(std::uint32_t carrier);

// What decides the scripts that the characters of a paragraph of no script of their own take (Pango gives
// each the script of the run it stands in): the first character of a script of its own (a byte, -1 for
// none), which the characters before it take; whether the paragraph holds more than one such script (if not,
// it is one run); and whether it holds a paired bracket (if not, a character takes the script of the last one
// of a script of its own before it).
struct ParagraphScripts {
    int firstOwn = -1;
    bool mixed = false;
    bool brackets = false;
};
// The scripts of a paragraph that starts at byte `start` of the text.
ParagraphScripts scriptsOf(std::string_view paragraph, int start);

// A part of the text to lay out: a run of whole paragraphs, or one long paragraph in windows.
struct PieceJob {
    PieceJob(int start, int textEnd, int end, bool windows, bool rtlBefore)
        : start(start), textEnd(textEnd), end(end), windows(windows), rtlBefore(rtlBefore) {}

    int start;    // byte
    int textEnd;  // byte: the end of its last paragraph's text
    int end;      // byte: after the line break that follows (textEnd for the text's last paragraph)
    bool windows;
    bool rtlBefore;           // the direction in force before it is right to left
    bool rtlWindows = false;  // its paragraph in windows is right to left
    // What its layout's text starts with (a right-to-left mark before a neutral paragraph that is right to
    // left), drawn with no width; 0 for none.
    std::uint32_t carrier = 0;
    // Whether its paragraphs may take the lines of like ones laid out before: not where the lines are placed
    // by the widest line of the whole text.
    bool alike = true;
    // A windowed paragraph's scripts, when they are known (else the job finds them).
    std::optional<ParagraphScripts> scripts;
    // Windows taken up again after an edit: from the line at `resume` (ending at `resumeEnd`, laid out after
    // `resumeCarrier`) instead of the paragraph's start, and ended before a window that `stopAt` (its start,
    // the end of its first line and its carrier) says was laid out already. A job whose windows do not come
    // out as one layout of the paragraph is laid out whole from its start all the same.
    int resume = -1, resumeEnd = -1;
    std::uint32_t resumeCarrier = 0;
    std::function<bool(int, int, std::uint32_t)> stopAt;
    // Windows from a line start guessed at `resume` (with no first line to keep to), laid out beside those
    // before it on another thread: they count only from where their lines meet those laid out from the
    // paragraph's start, and are not laid out whole when they do not come out.
    bool guessed = false;
    int until = -1;  // a window that would start at or after this byte is not laid out (-1: none)
};

// What a piece's layout shows, the same wherever the piece stands: pieces of the same text laid out alike
// share it.
struct PieceShape {
    LineTable lines;  // the lines it shows
    // The places from its first shown line's start to the next piece's that are not cursor stops (in
    // characters from that start, in order).
    std::vector<int> nonStops;
    int chars = 0, bytes = 0;             // from its first shown line's start to the next piece's
    int left = 0, right = 0, widest = 0;  // Pango units: its lines' boxes
    // Bytes from its first shown line's start: the text its layout holds.
    int layoutStart = 0, layoutEnd = 0;
    // What its layout's text starts with, drawn with no width, so that its text comes out as in one layout
    // of the whole text; 0 for none. The layout's byte 0 is then that many bytes before its text. A window
    // that starts among characters of no script of their own (digits, punctuation, spaces) is laid out after
    // one character of the script they take in the whole paragraph; a run of paragraphs that starts with a
    // neutral one that is right to left, after a paragraph of a right-to-left mark (PieceJob).
    std::uint32_t carrier = 0;
    int firstShown = 0;  // its layout's first line that is shown (a window's first line is only context)
    // Some of its lines were placed without being laid out (a paragraph that is one line whatever its
    // glyphs): left, right and widest span only the others.
    bool unshaped = false;
};

// One measured piece where it stands.
struct MeasuredPiece {
    std::shared_ptr<const PieceShape> shape;
    int start = 0;          // byte: its first shown line's start
    int job = -1;           // the job it comes from
    bool jobFirst = false;  // it shows its job's first line (not so for windows taken up again)
    // A windowed job's first piece: its paragraph's scripts.
    ParagraphScripts scripts;
    // The layout, when the calling thread made it (helper threads let theirs go).
    std::unique_ptr<_PangoLayout, LayoutRelease> layout;
};

// The jobs for a text: paragraphs split and given base directions as one layout of the whole text does it.
std::vector<PieceJob> planPieces(const std::string& text, const LayoutSettings& settings);
// The jobs of a wrapping text from the paragraph at byte `from`, before which the direction in force is right
// to left when `rtlBefore`, up to a paragraph (after the first) where a job may start and `stopBefore` (its
// start, and whether the direction in force before it is right to left) says so, or to the end.
std::vector<PieceJob> planPieces(const std::string& text, const LayoutSettings& settings, int from,
                                 bool rtlBefore, const std::function<bool(int, bool)>& stopBefore);

// Measures every job in order: on helper threads too when there is much of it and `helpers`, each in a Pango
// context of its own (Pango's font maps are one to a thread); `context` is the calling thread's. Bytes
// [underlineStart, underlineEnd) are underlined. The calling thread keeps the first `keep` layouts it makes.
std::vector<MeasuredPiece> measurePieces(const std::vector<PieceJob>& jobs, const std::string& text,
                                         const LayoutSettings& settings, _PangoContext* context,
                                         int underlineStart, int underlineEnd, bool helpers, int keep);
// Whether a character has a script of its own (not common, inherited or unknown), and whether it is one of
// the paired brackets whose script follows their opening bracket's.
bool ownScript(std::uint32_t c);
bool pairedBracket(std::uint32_t c);
bool holdsBracket(std::string_view s);
// The first character from p on that is not ASCII, or an ASCII letter, or `end`: the ASCII characters in
// between have no direction or script of their own (long runs of digits, spaces or punctuation are passed
// eight at a time).
const char* skipAsciiNeutral(const char* p, const char* end);
// Whether nothing in s is right to left and nothing embeds, overrides or isolates.
bool onlyLeftToRight(std::string_view s);
// Whether nothing in s embeds, overrides or isolates.
bool noEmbeddings(std::string_view s);
// The byte of the first character of a script of its own in s, or -1.
int firstOwnOf(std::string_view s);
// Whether s holds a character of a script of its own other than `script` (which it takes when it is
// common).
bool otherScript(std::string_view s, int& script);
// The script of a carrier (TextPieces.h), 0 standing for none.
int carrierScript(std::uint32_t carrier);

// A layout of bytes [start, end) of the text after the carrier (0: none), as every piece is made.
_PangoLayout* newPieceLayout(_PangoContext* context, const LayoutSettings& settings, const std::string& text,
                             int start, int end, std::uint32_t carrier, int underlineStart, int underlineEnd);
}  // namespace rt::text
