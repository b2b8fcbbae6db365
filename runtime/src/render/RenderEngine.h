#pragma once
// The drawing walk behind Renderer, BitmapData::draw and renderCoverage. Internal to the runtime.
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "rt/DisplayObject.h"
#include "rt/Geometry.h"
#include "rt/Renderer.h"

namespace rt {
class DisplayObjectContainer;
}

namespace rt::detail {

// A pixel rectangle in device space.
struct IRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    IRect intersect(const IRect& o) const;
    IRect expanded(int by) const { return {x - by, y - by, w + 2 * by, h + 2 * by}; }
    // The whole pixels touched by a rectangle.
    static IRect around(const Rect& r);
};

// Colour mode draws pictures; coverage mode draws where things are (into A8 surfaces), ignoring colour,
// alpha, colour transforms and filters.
enum class Mode { Color, Coverage };

// A surface being drawn on. Its device space is the device space of the whole render (layers carry a
// device offset), and `area` is the part of it the surface holds.
struct Target {
    cairo_t* cr = nullptr;
    IRect area;
};

struct SurfaceRelease {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

// An object's vector graphics as drawn through `m` at `version`: the coverage of their one item (A8), to be
// drawn in its colour, or the picture of all of them through `ct` (ARGB32).
struct KeptGraphics {
    std::weak_ptr<const DisplayObject> owner;
    std::uint64_t version = 0;
    Matrix m;
    ColorTransform ct;
    Surface surface;
    std::size_t bytes = 0;
};

class RenderEngine {
  public:
    explicit RenderEngine(Mode mode = Mode::Color) : mode_(mode) {}
    ~RenderEngine();

    // Draws root's content (not root's own properties) onto `cr`, whose current transform is taken as the
    // base; `ct` and `op` apply to the drawn content as a whole.
    void renderContent(cairo_t* cr, const DisplayObject& root, const Matrix& toUser,
                       const ColorTransform& ct = {}, cairo_operator_t op = CAIRO_OPERATOR_OVER);

    // Draws `obj` with its own properties, as its parent would, in cr's current user space.
    void renderObject(cairo_t* cr, const DisplayObject& obj);

    // Starts a render pass (cache entries not used by the end of it are dropped by endPass); a partial pass
    // redraws only part of a picture kept elsewhere, and one of the same frame another part of the same
    // picture as the pass before it.
    void beginPass(bool partial = false, bool sameFrame = false);
    void endPass();
    const RenderStats& stats() const { return stats_; }

  private:
    struct CacheKey {
        std::uint64_t content = 0;
        double a = 0, b = 0, c = 0, d = 0, fx = 0, fy = 0;
        ColorTransform ct;
        bool operator==(const CacheKey& o) const;
    };
    struct CacheEntry {
        std::weak_ptr<const DisplayObject> owner;
        CacheKey key;
        cairo_surface_t* surface = nullptr;
        IRect rect;                    // where the surface sat when it was drawn
        int originX = 0, originY = 0;  // the integer part of the translation it was drawn at
        std::uint64_t pass = 0;
    };

    void drawChild(Target& t, const DisplayObject& o, const Matrix& parentM, const ColorTransform& ct,
                   double alpha);
    void drawNode(Target& t, const DisplayObject& o, const Matrix& m, const Matrix& parentM,
                  const ColorTransform& ct, double alpha, const FilterList* filters,
                  const DisplayObject* mask, bool cache, cairo_operator_t op);
    void drawDirect(Target& t, const DisplayObject& o, const Matrix& m, const ColorTransform& ct,
                    double alpha);
    // Draws o's content into a new layer over `rect`; null when the surface cannot be made.
    cairo_surface_t* renderLayer(const DisplayObject& o, const Matrix& m, const Matrix& parentM,
                                 const ColorTransform& ct, bool pushCt, const FilterList* filters,
                                 const IRect& rect);
    CacheKey cacheKey(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, double& ox,
                      double& oy) const;
    // Whether the cache holds o's picture as it would be drawn now.
    bool cacheHolds(const DisplayObject& o, const Matrix& m, const ColorTransform& ct) const;
    // The layer from the cache when nothing in it changed (rect: where it lies now), else drawn afresh
    // (where it is `shown`, and kept only when that is all of it).
    cairo_surface_t* cachedLayer(const DisplayObject& o, const Matrix& m, const Matrix& parentM,
                                 const ColorTransform& ct, bool pushCt, const FilterList* filters,
                                 const IRect& full, const IRect& shown, IRect& rect);
    // A8 coverage of `mask` seen from an object drawn with matrix m.
    cairo_surface_t* maskCoverage(const DisplayObject& masked, const DisplayObject& mask, const Matrix& m,
                                  const IRect& rect);
    void composite(Target& t, cairo_surface_t* layer, cairo_surface_t* mask, double alpha,
                   cairo_operator_t op);
    // A long child list whose lower children stay as they are (a page full of pen strokes under the stroke
    // being drawn) draws those from one kept picture. Draws the kept part and returns how many children it
    // covers; the caller draws the rest.
    std::size_t drawSettledRun(Target& t, const DisplayObjectContainer& c, const Matrix& m,
                               const ColorTransform& ct);

    Mode mode_;
    RenderStats stats_;
    int maskDepth_ = 0;
    std::uint64_t pass_ = 0, frame_ = 0;
    bool partialPass_ = false;
    std::unordered_map<const DisplayObject*, CacheEntry> cache_;

    struct SettledRun {
        std::weak_ptr<const DisplayObject> owner;
        // A child the picture holds: the picture holds a prefix of the list, each child as it looked and
        // where it drew when it was drawn into it.
        struct Kept {
            const DisplayObject* child = nullptr;
            std::uint64_t look = 0;
            IRect area;
        };
        std::vector<Kept> kept;
        // Each child as the frame before this one left it (identity and how it looked), and as the latest
        // pass saw it, in frame `frame`: a frame that draws several places passes over the list once for
        // each, and what changed in it has not settled by the second.
        std::vector<std::pair<const DisplayObject*, std::uint64_t>> seen, latest;
        std::uint64_t frame = 0;
        std::uint64_t stamp = 0;             // the list's subtree stamp at the latest pass
        cairo_surface_t* surface = nullptr;  // the kept children drawn over `rect`
        IRect rect;
        Matrix m;
        ColorTransform ct;
        std::uint64_t pass = 0;
        // The vector graphics drawn again into the picture while it is mended, kept as drawn, by the object
        // that shows them.
        std::unordered_map<const DisplayObject*, KeptGraphics> graphics;
        std::uint64_t mended = 0;  // the last pass that mended the picture
    };
    // Lets the picture and the graphics kept for mending it go.
    void dropPicture(SettledRun& run);
    void forgetGraphics(SettledRun& run);
    // Draws the picture's children again where `rects` say (a kept child changed or went), keeping the rest.
    void repairSettledRun(SettledRun& run, const DisplayObjectContainer& c, std::vector<IRect> rects);
    // While a kept picture is mended, graphics are laid over it as they were kept (drawn the first time):
    // false when they are to be drawn as usual.
    bool drawKeptGraphics(Target& t, const DisplayObject& o, const Graphics& g, const Matrix& m,
                          const ColorTransform& ct, double alpha);
    std::unordered_map<const DisplayObject*, SettledRun> runs_;
    SettledRun* mending_ = nullptr;      // the picture being mended
    std::size_t keptGraphicsBytes_ = 0;  // all kept graphics together
};

// Surfaces whose device space matches the render's: pixel (0, 0) of the surface is device point (x, y).
cairo_surface_t* createLayerSurface(cairo_format_t format, const IRect& rect);
void setCairoMatrix(cairo_t* cr, const Matrix& m);
// The rectangle around both (an empty one adds nothing).
IRect unite(const IRect& p, const IRect& q);
bool sameMatrix(const Matrix& p, const Matrix& q);
bool drawable(const Matrix& m);

}  // namespace rt::detail
