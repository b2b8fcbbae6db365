#pragma once
// A field's text laid out with Pango, with its line table, measured once per change. Positions are in
// characters; coordinates are pixels with the layout's top-left at (0, 0).
//
// The text is laid out in pieces (TextPieces.h), each a Pango layout of its own, so that the cost grows with
// the text and not with its square; lines, carets, hits and pixels come out as one layout of the whole text
// gives them (tests/runtime/text/whole_text_test.cpp holds the two side by side). Only the pieces in use keep
// their Pango layout; the others are laid out again when they are drawn or asked.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TextPieces.h"
#include "rt/Geometry.h"
#include "rt/TextFormat.h"

struct _cairo;
struct _PangoContext;
struct _PangoFontDescription;
struct _PangoLayout;

namespace rt::text {

// A new Pango context for field text: unhinted metrics and Traditional Chinese as the language.
_PangoContext* newContext();

// Underlines bytes [start, end) of the layout's text (an input-method composition), replacing its attributes;
// an empty range leaves it without any.
void setUnderline(_PangoLayout* layout, int start, int end);
// The same, after the first `hidden` bytes of the layout's text are given no width and no ink.
void setAttributes(_PangoLayout* layout, int hidden, int underlineStart, int underlineEnd);

// What a field's format and wrap width make of a Pango layout: its font, line spacing, alignment and
// wrapping.
class LayoutSettings {
  public:
    LayoutSettings(const TextFormat& format, double wrapWidth);
    ~LayoutSettings();
    LayoutSettings(const LayoutSettings&) = delete;
    LayoutSettings& operator=(const LayoutSettings&) = delete;

    void applyTo(_PangoLayout* layout) const;
    bool wraps() const { return wrapWidth_ > 0; }
    int wrapWidth() const { return wrapWidth_; }
    int spacing() const { return spacing_; }
    int fontSize() const { return fontSize_; }
    bool alignedLeft() const;
    const _PangoFontDescription* font() const { return font_; }

  private:
    _PangoFontDescription* font_;
    int fontSize_;   // Pango units
    int spacing_;    // Pango units
    int alignment_;  // a PangoAlignment
    int wrapWidth_;  // Pango units; -1: no wrapping
};

class TextLayout {
  public:
    struct Line {
        double top, bottom;  // pixels, the line's share of the layout's height
        int start, end;      // characters, the end before any line break
    };

    TextLayout();
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // Lays out `utf8` (valid UTF-8) in `format`, wrapping at `wrapWidth` pixels (<= 0: no wrapping).
    // Characters [underlineFrom, underlineTo) are underlined (an input-method composition).
    void update(const std::string& utf8, const TextFormat& format, double wrapWidth, int underlineFrom = 0,
                int underlineTo = 0);
    // Replaces characters [from, to) with `utf8` (valid UTF-8) and underlines characters [underlineFrom,
    // underlineTo) of the new text, in the same format and width: only the paragraphs the change reaches are
    // laid out again, or the whole text where the change reaches them all (a wrapping text's direction, a
    // text that does not wrap).
    void replace(int from, int to, const std::string& utf8, int underlineFrom = 0, int underlineTo = 0);
    // Takes `other`'s text and layout, sharing what does not change.
    void copyFrom(const TextLayout& other);

    const std::string& text() const { return text_; }
    int lineCount() const;
    Line line(int k) const;
    // The span of the lines' boxes as placed. Lines placed without being laid out (TextPieces.cpp) are laid
    // out for it, once for each change of the text.
    double width() const;
    double height() const { return height_; }
    // The byte of character `index` of the text, counted from the nearest line.
    int byteOf(int index) const;
    // The line that holds the caret at character `index`.
    int lineOf(int index) const;
    // The caret position nearest to a point.
    int indexAt(double x, double y) const;
    // The caret's rectangle (zero width) before character `index`.
    Rect caretRect(int index) const;
    // The neighbouring caret positions (whole clusters, CRLF as one).
    int nextCursor(int index) const;
    int previousCursor(int index) const;
    // Rectangles covering characters [from, to), on the lines whose share of the height reaches into
    // [top, bottom] (pixels).
    std::vector<Rect> rangeRects(int from, int to, double top = -HUGE_VAL, double bottom = HUGE_VAL) const;
    // Draws the text with its top-left at the current point, in the source colour: the lines near the clip.
    void draw(_cairo* cr) const;

  private:
    // A shown line of a piece: characters and bytes from the piece's first shown line's start, Pango units
    // from its top.
    struct PieceLine {
        int start, end, byte;
        std::int64_t top, bottom;
    };
    using Lines = std::shared_ptr<const std::vector<PieceLine>>;
    // What the first piece of a job knows of it: offsets from the piece's first shown line's start.
    struct Job {
        bool windows = false, rtlBefore = false;
        bool rtlWindows = false;  // its windows are over a right-to-left paragraph
        int textEnd = 0, end = 0;
        ParagraphScripts scripts;  // windowed jobs: their paragraph's (its first own character an offset too)
    };
    // One Pango layout over part of the text, and the run of the text's lines it shows.
    struct Piece {
        std::shared_ptr<const PieceShape> shape;
        int byte = 0, chars = 0;  // its first shown line's start
        int firstLine = 0;        // its first shown line in the whole text
        std::int64_t top = 0;     // Pango units: its first shown line's top in the whole text (a tall text
                                  // passes what an int holds)
        bool jobFirst = false;    // it shows its job's first line
        Job job;                  // when jobFirst
        mutable _PangoLayout* layout = nullptr;
        mutable std::uint64_t used = 0;

        int lineCount() const;
        int layoutStart() const;  // the byte of the text at its layout's start
    };

    // Lays out the jobs in place of pieces [at, at + drop).
    void measure(const std::vector<PieceJob>& jobs, std::size_t at, std::size_t drop, bool helpers);
    // Puts the measured pieces of the jobs in place of pieces [at, at + drop).
    void splice(std::vector<MeasuredPiece> measured, const std::vector<PieceJob>& jobs, std::size_t at,
                std::size_t drop);
    // Places the pieces from `from` on after the one before them, and measures the whole text's height (its
    // width is measured when it is asked).
    void placeFrom(std::size_t from);
    // width_ from the pieces' boxes, laying out those placed without it.
    void measureWidth() const;
    void releaseLayout(const Piece& p) const;
    void releaseLayouts();
    // Lets the layouts go that are used the longest ago, until `room` more can be made.
    void makeRoom(int room) const;
    // The piece's lines, read from its shape (the last few read are kept).
    Lines linesOf(const Piece& p) const;
    // Pango units from the piece's first shown line's top to its last line's bottom.
    std::int64_t heightOf(const Piece& p) const;
    // The piece's layout, laid out again if it was let go.
    _PangoLayout* layoutOf(std::size_t piece) const;
    std::size_t pieceOfLine(int line) const;
    std::size_t pieceOfChar(int index) const;
    std::size_t pieceOfByte(int byte) const;
    int indexOfByte(int byte) const;
    bool cursorStop(int index) const;
    // The first line for which `holds` (false up to some line, true from it on), or lineCount().
    int firstLineWhere(const std::function<bool(int)>& holds) const;
    // The first line whose share of the height reaches below y (to it when `inclusive`), or lineCount().
    int firstLineBelow(double y, bool inclusive) const;
    int layoutIndex(const Piece& p, int byte) const;
    // Pango units: the top of the piece's first shown line in its layout.
    int shownTop(const Piece& p, _PangoLayout* layout) const;

    _PangoContext* context_ = nullptr;
    std::unique_ptr<LayoutSettings> settings_;
    TextFormat format_;
    double wrapWidth_ = 0;
    std::string text_;
    int chars_ = 0;
    int underlineStart_ = 0, underlineEnd_ = 0;  // bytes
    // The first strong character of the text (-1: none) and whether it is right to left.
    int firstStrong_ = -1;
    bool rtlText_ = false;
    std::vector<Piece> pieces_;
    mutable double width_ = 0;
    mutable bool widthKnown_ = true;  // else some pieces' lines are placed without their boxes
    double height_ = 0;
    mutable std::uint64_t clock_ = 0;
    mutable int liveLayouts_ = 0;
    // The lines read last, the latest last.
    mutable std::vector<std::pair<std::shared_ptr<const PieceShape>, Lines>> read_;
};

}  // namespace rt::text
