#pragma once
// How a field's text is cut into pieces that Pango lays out one by one, and what each piece's layout shows.
//
// One Pango layout of a whole long text costs the square of its length: the layout counts the characters
// before every paragraph from the start of its text, and for every line it breaks off a long run of text
// (a word with nowhere to break, a run of spaces, dashes or slashes) it goes over the rest of the run again.
// So a text is laid out in pieces: runs of whole paragraphs of about a kilobyte, and windows of a few lines
// over a long paragraph. A piece starts only where its lines come out as they would in one layout of the
// whole text.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _PangoContext;
struct _PangoLayout;

namespace rt::text {

class LayoutSettings;

struct LayoutRelease {
    void operator()(_PangoLayout* layout) const;
};

// The bytes the carrier takes before a piece's text in its layout.
int carrierBytes(std::uint32_t carrier);

// A part of the text to lay out: a run of whole paragraphs, or one long paragraph in windows.
struct PieceJob {
    int start;    // byte
    int textEnd;  // byte: the end of its last paragraph's text
    int end;      // byte: after the line break that follows (textEnd for the text's last paragraph)
    bool windows;
    bool rtlBefore;  // the direction in force before it is right to left
    // Windows taken up again after an edit: from the line at `resume` (ending at `resumeEnd`, laid out after
    // `resumeCarrier`) instead of the paragraph's start, and ended before a window that `stopAt` (its start,
    // the end of its first line and its carrier) says was laid out already. A job whose windows do not come
    // out as one layout of the paragraph is laid out whole from its start all the same.
    int resume = -1, resumeEnd = -1;
    std::uint32_t resumeCarrier = 0;
    std::function<bool(int, int, std::uint32_t)> stopAt;
};

// What one piece's layout shows, measured in whichever thread laid it out.
struct MeasuredPiece {
    struct Line {
        int start, length;        // bytes of the piece's text
        int x, y, width, height;  // Pango units: the line's box in the piece's layout
    };
    int start, end;  // bytes: the text the piece's layout holds
    // A window that starts among characters of no script of their own (digits, punctuation, spaces) is laid
    // out after one character of the script they take in the whole paragraph, drawn with no width, so that
    // they take it in the window too; 0 for none. The layout's byte 0 is then that many bytes before `start`.
    std::uint32_t carrier;
    int firstShown;           // its layout's first line that is shown (a window's first line is only context)
    std::vector<Line> lines;  // the lines it shows
    int shownEnd;             // byte: where the next piece's first shown line starts
    std::vector<bool>
        stops;     // whether each place from the first shown line's start to shownEnd is a cursor stop
    int job = -1;  // the job it comes from
    bool jobFirst = false;  // it shows its job's first line (not so for windows taken up again)
    // The byte of the text at the layout's byte 0.
    int origin() const { return start - carrierBytes(carrier); }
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
// [underlineStart, underlineEnd) are underlined. The calling thread keeps the layouts of its first `keep`
// pieces.
std::vector<MeasuredPiece> measurePieces(const std::vector<PieceJob>& jobs, const std::string& text,
                                         const LayoutSettings& settings, _PangoContext* context,
                                         int underlineStart, int underlineEnd, bool helpers, int keep);
// Whether a character has a script of its own (not common, inherited or unknown), and whether it is one of
// the paired brackets whose script follows their opening bracket's.
bool ownScript(std::uint32_t c);
// Whether nothing in s is right to left and nothing embeds, overrides or isolates.
bool onlyLeftToRight(std::string_view s);
bool pairedBracket(std::uint32_t c);
// The script of a carrier (TextPieces.h), 0 standing for none.
int carrierScript(std::uint32_t carrier);

// A layout of bytes [start, end) of the text after the carrier (0: none), as every piece is made.
_PangoLayout* newPieceLayout(_PangoContext* context, const LayoutSettings& settings, const std::string& text,
                             int start, int end, std::uint32_t carrier, int underlineStart, int underlineEnd);
}  // namespace rt::text
