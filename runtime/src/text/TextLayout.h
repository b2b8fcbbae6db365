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
#include <memory>
#include <string>
#include <vector>

#include "rt/Geometry.h"
#include "rt/TextFormat.h"

struct _cairo;
struct _PangoContext;
struct _PangoFontDescription;
struct _PangoLayout;

namespace rt::text {

struct MeasuredPiece;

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

    const std::vector<Line>& lines() const { return lines_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    double width() const { return width_; }
    double height() const { return height_; }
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
    // One Pango layout over part of the text, and the run of the text's lines it shows.
    struct Piece {
        int byteStart, byteEnd;  // the text its layout holds
        std::uint32_t carrier;   // what stands before it in its layout (TextPieces.h)
        int firstShown;          // its layout's first line that is shown (a window's first line is context)
        int firstLine;           // its first shown line in lines_
        std::int64_t dy;         // Pango units from its layout's top to the whole text's top (a tall text
                                 // passes what an int holds)
        mutable _PangoLayout* layout = nullptr;
        mutable std::uint64_t used = 0;
    };
    struct Measure;

    // Adds the lines a piece's layout shows to the line table, and its cursor stops.
    void addPiece(MeasuredPiece& measured, Measure& m);
    void finishLines(const Measure& m);
    void releaseLayouts();
    // The piece's layout, laid out again if it was let go.
    _PangoLayout* layoutOf(int piece) const;
    int byteOf(int index) const;
    int indexOfByte(int byte) const;

    _PangoContext* context_ = nullptr;
    std::unique_ptr<LayoutSettings> settings_;
    std::string text_;
    int chars_ = 0;
    int underlineStart_ = 0, underlineEnd_ = 0;  // bytes
    std::vector<Line> lines_;
    std::vector<int> lineByte_;   // the byte where each line starts
    std::vector<int> linePiece_;  // the piece that shows each line
    std::vector<Piece> pieces_;
    std::vector<bool> cursorStops_;
    double width_ = 0, height_ = 0;
    mutable std::uint64_t clock_ = 0;
    mutable int liveLayouts_ = 0;
};

}  // namespace rt::text
