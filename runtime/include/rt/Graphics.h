#pragma once
// Vector drawing as a command list: line styles, fills, lines and quadratic curves. Compiled into fill and
// stroke items, in drawing order, for the renderer, bounds and hit tests.
#include <cstdint>
#include <vector>

#include "rt/Geometry.h"

namespace rt {

class DisplayObject;

struct PathSegment {
    enum Kind : std::uint8_t { Move, Line, Curve } kind;
    Point control;  // Curve only
    Point to;
};

struct GraphicsItem {
    bool isFill = false;
    unsigned color = 0;    // 0xRRGGBB
    double alpha = 1;      // 0..1
    double thickness = 0;  // strokes: 0 is a hairline
    std::vector<PathSegment> path;
};

class Graphics {
  public:
    // The object that shows these graphics is marked changed at every change (none: a loose drawing).
    explicit Graphics(DisplayObject* owner = nullptr) : owner_(owner) {}

    // A stroke for the lines that follow; a thickness below 0 or not a number counts as 0 (a hairline).
    void lineStyle(double thickness, unsigned color = 0, double alpha = 1);
    // No stroke for the lines that follow.
    void lineStyleNone();
    void beginFill(unsigned color, double alpha = 1);
    void endFill();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double w, double h);
    void clear();

    // Items in drawing order; a fill still open counts as ended here.
    const std::vector<GraphicsItem>& items() const;
    bool empty() const { return items().empty(); }
    // Bounds of every fill and stroke (strokes widened by half their thickness); empty graphics: an empty
    // rect.
    Rect bounds() const;
    bool hasBounds() const;
    // The bounds of what is drawn, seen through `m` (tighter than the transformed bounds() once rotated).
    Rect boundsThrough(const Matrix& m) const;
    // Whether a local point lies on a fill (even-odd) or within a stroke.
    bool hitTest(Point p) const;
    // Bumped on every change; renderers and caches compare it.
    std::uint64_t version() const { return version_; }
    // Whether every change since `version` only carried the open stroke on (with no fill open, so drawn
    // last): then nothing drawn before changed, and `added` holds the bounds of what was added (widened by
    // half the line's thickness), empty when nothing that draws was.
    bool appendedSince(std::uint64_t version, Rect& added) const;

    // Whether the graphics are one fill or one stroke along one axis-aligned rectangle (the path drawRect
    // makes, or its corners in either turn): then `r` is the rectangle, of width and height 0 or more.
    bool oneRectangle(Rect& r) const;

    // Flattened polylines of a path (curves split into segments), one per contour.
    static std::vector<std::vector<Point>> flatten(const std::vector<PathSegment>& path, bool closeContours);

  private:
    struct Fill {
        unsigned color;
        double alpha;
    };
    struct Stroke {
        bool on = false;
        double thickness = 0;
        unsigned color = 0;
        double alpha = 1;
    };
    void touch();
    void flushStroke(std::vector<GraphicsItem>& into);
    void addSegment(PathSegment s);

    std::vector<GraphicsItem> committed_;
    std::vector<GraphicsItem> fillStrokes_;  // strokes drawn while a fill is open: they go on top of it
    bool fillOpen_ = false;
    Fill fill_{};
    std::vector<PathSegment> fillPath_;
    Stroke stroke_;
    std::vector<PathSegment> strokePath_;
    Point pen_;
    Point fillStart_;
    std::uint64_t version_ = 0;
    DisplayObject* owner_ = nullptr;
    mutable std::vector<GraphicsItem> itemsCache_;
    mutable std::uint64_t itemsVersion_ = ~0ull;
    // Flattened items for bounds and hit tests, rebuilt when the version changes.
    struct Flat {
        bool isFill;
        double half;
        std::vector<std::vector<Point>> contours;
        // For each contour, the boxes of its runs of kBlock segments (hit tests pass over the others).
        std::vector<std::vector<Rect>> blocks;
        void addPoint(std::size_t contour, Point p);
    };
    const std::vector<Flat>& flat() const;
    mutable std::vector<Flat> flatCache_;
    mutable Rect boundsCache_;
    mutable bool hasBoundsCache_ = false;
    mutable std::uint64_t flatVersion_ = ~0ull;
    // Since this version every change was a segment added to the open stroke (see appendedSince).
    std::uint64_t appendsFrom_ = 0;
    // The caches end with the open stroke: its item, and its contour still being drawn. A segment added to
    // it is added to them as well, so that a long stroke does not cost more with every segment.
    mutable bool itemsEndOpen_ = false;
    mutable bool flatEndsOpen_ = false;
    void keepCaches(bool itemsFresh, bool flatFresh);
};

}  // namespace rt
