#pragma once
// One Pango layout of a field's text with its line table, measured once per change. Positions are in
// characters; coordinates are pixels with the layout's top-left at (0, 0).
#include <string>
#include <vector>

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

// What a field's format and wrap width make of a Pango layout: its font, line spacing, alignment and
// wrapping.
class LayoutSettings {
  public:
    LayoutSettings(const TextFormat& format, double wrapWidth);
    ~LayoutSettings();
    LayoutSettings(const LayoutSettings&) = delete;
    LayoutSettings& operator=(const LayoutSettings&) = delete;

    void applyTo(_PangoLayout* layout) const;

  private:
    _PangoFontDescription* font_;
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
    // Rectangles covering characters [from, to).
    std::vector<Rect> rangeRects(int from, int to) const;
    // Draws the text with its top-left at the current point, in the source colour.
    void draw(_cairo* cr) const;

  private:
    int byteOf(int index) const;
    int indexOfByte(int byte) const;

    _PangoContext* context_ = nullptr;
    _PangoLayout* layout_ = nullptr;
    std::string text_;
    int chars_ = 0;
    std::vector<Line> lines_;
    std::vector<bool> cursorStops_;
    double width_ = 0, height_ = 0;
};

}  // namespace rt::text
