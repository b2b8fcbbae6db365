#include "render/RenderEngine.h"

#include <algorithm>
#include <cmath>

#include "render/Fingerprint.h"
#include "render/PixelOps.h"
#include "rt/DisplayObjectContainer.h"
#include "rt/Shape.h"
#include "rt/Sprite.h"

namespace rt::detail {

namespace {
// Layers and caches never grow past this many pixels a side (cairo's own limit is 32767).
constexpr int kMaxLayerSide = 16384;
constexpr int kMaxCachedSide = 8192;
constexpr std::int64_t kMaxCachedPixels = 16ll << 20;
// Curves are flattened to within a quarter of a device pixel: not visible, and markedly cheaper than
// cairo's default of a tenth on pages full of circles and round-joined strokes.
constexpr double kTolerance = 0.25;
// Mask chains deeper than this (or cycles: a masks b, b masks a) draw nothing more.
constexpr int kMaxMaskDepth = 8;
// Child lists shorter than this are drawn child by child; a kept picture of their settled part pays off
// only for long lists (a page full of pen strokes).
constexpr std::size_t kSettledRunMin = 64;
// A kept picture of a list that has not been drawn for this many passes is let go.
constexpr std::uint64_t kSettledRunIdlePasses = 600;
// More places to draw again in a kept picture than this (changed or removed children, each where it was
// and where it is) make it anew.
constexpr std::size_t kMaxRepairs = 256;
// What the graphics kept for mending kept pictures may take at most, all together (past it, graphics are
// drawn again as they are).
constexpr std::size_t kMaxKeptGraphicsBytes = 16u << 20;
// A kept child this close to the top of the picture that changes leaves it rather than being drawn again
// into it, with those above it.
constexpr std::size_t kTopOfPicture = 16;

const Graphics* vectorGraphics(const DisplayObject& o) {
    return o.vectorGraphics();
}

// Leaves such as bitmaps, text fields and video draw through drawContent and cannot take alpha or colour
// changes from the renderer, so they get a layer when they need either.
bool drawsItself(const DisplayObject& o) {
    return !o.vectorGraphics() && !o.asContainer();
}

bool hasOwnLayer(const DisplayObject& o) {
    return !o.filters().empty() || o.mask() || o.cacheAsBitmap();
}

// How many primitives a subtree draws, counted up to `limit`: alpha can be handed down to a subtree that
// draws at most one primitive, since nothing in it overlaps.
int complexity(const DisplayObject& o, int limit) {
    int n = 0;
    if (const Graphics* g = vectorGraphics(o))
        n += static_cast<int>(std::min<std::size_t>(g->items().size(), limit));
    else if (drawsItself(o))
        n += limit;
    if (n >= limit) return n;
    if (auto* c = o.asContainer())
        for (const auto& child : c->children()) {
            if (!child->visible() || child->isMask()) continue;
            n += hasOwnLayer(*child) ? 1 : complexity(*child, limit - n);
            if (n >= limit) return n;
        }
    return n;
}

bool keepsAlpha(const ColorTransform& ct) {
    return ct.alphaMultiplier == 1 && ct.alphaOffset == 0;
}

// A colour transform can be applied to the colours of vector graphics instead of to a layer's pixels when
// that gives the same picture: a flat tint that keeps alpha commutes with compositing; any transform that
// keeps alpha does so on a subtree with a single primitive.
bool canPushColor(const ColorTransform& ct, const DisplayObject& o) {
    if (ct.isIdentity()) return true;
    if (!keepsAlpha(ct)) return false;
    if (ct.redMultiplier == 0 && ct.greenMultiplier == 0 && ct.blueMultiplier == 0) return true;
    return complexity(o, 2) <= 1;
}

double channel(unsigned c, double mul, double off) {
    return toByte(c * mul + off) / 255.0;
}

void buildPath(cairo_t* cr, const std::vector<PathSegment>& path) {
    cairo_new_path(cr);
    Point pen;
    bool started = false;
    for (const auto& s : path) {
        switch (s.kind) {
            case PathSegment::Move:
                cairo_move_to(cr, s.to.x, s.to.y);
                break;
            case PathSegment::Line:
                if (!started) cairo_move_to(cr, pen.x, pen.y);
                cairo_line_to(cr, s.to.x, s.to.y);
                break;
            case PathSegment::Curve: {
                if (!started) cairo_move_to(cr, pen.x, pen.y);
                // The quadratic curve as the cubic with the same shape.
                const double k = 2.0 / 3.0;
                cairo_curve_to(cr, pen.x + k * (s.control.x - pen.x), pen.y + k * (s.control.y - pen.y),
                               s.to.x + k * (s.control.x - s.to.x), s.to.y + k * (s.control.y - s.to.y),
                               s.to.x, s.to.y);
                break;
            }
        }
        pen = s.to;
        started = true;
    }
}

// Strokes of more segments than this draw only the segments that reach the area being drawn.
constexpr std::size_t kCulledStroke = 32;

// The path of a stroke less the segments whose box, widened by `half`, misses `box` (in the path's own
// coordinates). A segment left out misses the box with its round ends too, so every cut end lies outside it,
// and inside it the stroke covers what the whole path covers.
void buildStrokeWithin(cairo_t* cr, const std::vector<PathSegment>& path, const Rect& box, double half) {
    cairo_new_path(cr);
    const double x0 = box.x - half, y0 = box.y - half, x1 = box.right() + half, y1 = box.bottom() + half;
    Point pen;
    bool joined = false;  // the last segment was drawn: the next one carries its subpath on
    for (const auto& s : path) {
        if (s.kind == PathSegment::Move) {
            pen = s.to;
            joined = false;
            continue;
        }
        double lx = std::min(pen.x, s.to.x), hx = std::max(pen.x, s.to.x);
        double ly = std::min(pen.y, s.to.y), hy = std::max(pen.y, s.to.y);
        if (s.kind == PathSegment::Curve) {
            lx = std::min(lx, s.control.x);
            hx = std::max(hx, s.control.x);
            ly = std::min(ly, s.control.y);
            hy = std::max(hy, s.control.y);
        }
        if (hx < x0 || lx > x1 || hy < y0 || ly > y1) {
            pen = s.to;
            joined = false;
            continue;
        }
        if (!joined) cairo_move_to(cr, pen.x, pen.y);
        if (s.kind == PathSegment::Line) {
            cairo_line_to(cr, s.to.x, s.to.y);
        } else {
            const double k = 2.0 / 3.0;
            cairo_curve_to(cr, pen.x + k * (s.control.x - pen.x), pen.y + k * (s.control.y - pen.y),
                           s.to.x + k * (s.control.x - s.to.x), s.to.y + k * (s.control.y - s.to.y), s.to.x,
                           s.to.y);
        }
        pen = s.to;
        joined = true;
    }
}

// The colour an item is drawn in, or false when it draws nothing.
bool setItemSource(cairo_t* cr, const GraphicsItem& item, const ColorTransform& ct, double alpha, Mode mode) {
    if (mode == Mode::Coverage) {
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        return true;
    }
    const double a = item.alpha * alpha;
    if (a <= 0) return false;
    unsigned r = (item.color >> 16) & 0xFF, gr = (item.color >> 8) & 0xFF, b = item.color & 0xFF;
    cairo_set_source_rgba(cr, channel(r, ct.redMultiplier, ct.redOffset),
                          channel(gr, ct.greenMultiplier, ct.greenOffset),
                          channel(b, ct.blueMultiplier, ct.blueOffset), a);
    return true;
}

// Fills or strokes one item through m with the current source.
void drawItem(cairo_t* cr, const GraphicsItem& item, const Matrix& m, const IRect& area) {
    setCairoMatrix(cr, m);
    if (!item.isFill && item.path.size() > kCulledStroke) {
        // The area, one pixel more for antialiasing and hairlines, seen in the path's coordinates.
        const Rect box = m.inverted().transformRect(
            {double(area.x - 1), double(area.y - 1), double(area.w + 2), double(area.h + 2)});
        buildStrokeWithin(cr, item.path, box, item.thickness / 2);
    } else {
        buildPath(cr, item.path);
    }
    if (item.isFill) {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(cr);
        return;
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (item.thickness <= 0) {
        // A hairline is one device pixel wide whatever the scale.
        cairo_identity_matrix(cr);
        cairo_set_line_width(cr, 1);
    } else {
        cairo_set_line_width(cr, item.thickness);
    }
    cairo_stroke(cr);
}

void drawGraphics(cairo_t* cr, const Graphics& g, const Matrix& m, const ColorTransform& ct, double alpha,
                  Mode mode, const IRect& area) {
    for (const auto& item : g.items())
        if (setItemSource(cr, item, ct, alpha, mode)) drawItem(cr, item, m, area);
}

// Whether a leaf (no children, no filters) draws nothing of itself inside `area`: it need not be drawn there.
// Containers are drawn and their children asked in turn.
bool outside(const DisplayObject& o, const Matrix& m, const IRect& area) {
    if (!o.filters().empty()) return false;
    if (const DisplayObjectContainer* c = o.asContainer(); c && c->numChildren() > 0) return false;
    Rect r;
    if (const Graphics* g = vectorGraphics(o)) {
        if (!g->hasBounds()) return true;  // draws nothing at all
        r = g->boundsThrough(m);
    } else if (o.contentBounds(r)) {
        r = m.transformRect(r);
    } else {
        return false;
    }
    // One pixel more for antialiasing and hairlines.
    return IRect::around(r).expanded(1).intersect(area).empty();
}

IRect clipArea(cairo_t* cr) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    cairo_restore(cr);
    return IRect::around({x1, y1, x2 - x1, y2 - y1});
}
}  // namespace

// --- helpers ---------------------------------------------------------------------------------------

IRect IRect::intersect(const IRect& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

IRect unite(const IRect& p, const IRect& q) {
    if (p.empty()) return q;
    if (q.empty()) return p;
    int x0 = std::min(p.x, q.x), y0 = std::min(p.y, q.y);
    return {x0, y0, std::max(p.x + p.w, q.x + q.w) - x0, std::max(p.y + p.h, q.y + q.h) - y0};
}

bool sameMatrix(const Matrix& p, const Matrix& q) {
    return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
}

IRect IRect::around(const Rect& r) {
    constexpr double lim = 1 << 28;
    auto clampd = [&](double v) { return std::isfinite(v) ? std::clamp(v, -lim, lim) : 0.0; };
    double x0 = std::floor(clampd(r.x)), y0 = std::floor(clampd(r.y));
    double x1 = std::ceil(clampd(r.x + r.width)), y1 = std::ceil(clampd(r.y + r.height));
    return {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
}

cairo_surface_t* createLayerSurface(cairo_format_t format, const IRect& rect) {
    cairo_surface_t* s = cairo_image_surface_create(format, std::max(rect.w, 1), std::max(rect.h, 1));
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) cairo_surface_set_device_offset(s, -rect.x, -rect.y);
    return s;
}

void setCairoMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_matrix(cr, &cm);
}

bool drawable(const Matrix& m) {
    double det = m.determinant();
    return std::isfinite(det) && std::fabs(det) > 1e-12 && std::isfinite(m.tx) && std::isfinite(m.ty);
}

bool RenderEngine::CacheKey::operator==(const CacheKey& o) const {
    auto same = [](double p, double q) { return std::fabs(p - q) < 1e-9; };
    const ColorTransform& x = ct;
    const ColorTransform& y = o.ct;
    return content == o.content && same(a, o.a) && same(b, o.b) && same(c, o.c) && same(d, o.d) &&
           same(fx, o.fx) && same(fy, o.fy) && x.redMultiplier == y.redMultiplier &&
           x.greenMultiplier == y.greenMultiplier && x.blueMultiplier == y.blueMultiplier &&
           x.alphaMultiplier == y.alphaMultiplier && x.redOffset == y.redOffset &&
           x.greenOffset == y.greenOffset && x.blueOffset == y.blueOffset && x.alphaOffset == y.alphaOffset;
}

// --- the walk --------------------------------------------------------------------------------------

RenderEngine::~RenderEngine() {
    for (auto& [_, e] : cache_) cairo_surface_destroy(e.surface);
    for (auto& [_, r] : runs_) dropPicture(r);
}

void RenderEngine::dropPicture(SettledRun& run) {
    if (run.surface) cairo_surface_destroy(run.surface);
    run.surface = nullptr;
    forgetGraphics(run);
}

void RenderEngine::forgetGraphics(SettledRun& run) {
    for (const auto& [_, k] : run.graphics) keptGraphicsBytes_ -= k.bytes;
    run.graphics.clear();
}

void RenderEngine::beginPass(bool partial, bool sameFrame) {
    DisplayObject::noteUnannouncedChanges();
    ++pass_;
    if (!sameFrame) ++frame_;
    partialPass_ = partial;
    stats_ = {};
}

void RenderEngine::endPass() {
    // A list's picture stays while its list lives, through passes that do not draw it (an ancestor's kept
    // picture held): its use always compares the children with how they were last drawn.
    for (auto it = runs_.begin(); it != runs_.end();) {
        SettledRun& run = it->second;
        if (run.owner.expired() || pass_ - run.pass > kSettledRunIdlePasses) {
            dropPicture(run);
            it = runs_.erase(it);
            continue;
        }
        if (pass_ - run.mended > kSettledRunIdlePasses) forgetGraphics(run);
        ++it;
    }
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.pass != pass_ || it->second.owner.expired()) {
            cairo_surface_destroy(it->second.surface);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

void RenderEngine::renderObject(cairo_t* cr, const DisplayObject& obj) {
    cairo_matrix_t cm;
    cairo_get_matrix(cr, &cm);
    Matrix base{cm.xx, cm.yx, cm.xy, cm.yy, cm.x0, cm.y0};
    Target t{cr, clipArea(cr)};
    if (t.area.empty() || !drawable(base)) return;
    cairo_save(cr);
    cairo_set_tolerance(cr, kTolerance);
    drawChild(t, obj, base, {}, 1.0);
    cairo_restore(cr);
}

void RenderEngine::renderContent(cairo_t* cr, const DisplayObject& root, const Matrix& toUser,
                                 const ColorTransform& ct, cairo_operator_t op) {
    cairo_matrix_t cm;
    cairo_get_matrix(cr, &cm);
    Matrix base{cm.xx, cm.yx, cm.xy, cm.yy, cm.x0, cm.y0};
    Matrix m = base * toUser;
    if (!drawable(m)) return;
    Target t{cr, clipArea(cr)};
    if (t.area.empty()) return;
    cairo_save(cr);
    cairo_set_tolerance(cr, kTolerance);
    drawNode(t, root, m, m, ct, 1.0, nullptr, nullptr, false, op);
    cairo_restore(cr);
}

void RenderEngine::drawChild(Target& t, const DisplayObject& o, const Matrix& parentM,
                             const ColorTransform& ct, double alpha) {
    // A mask is never drawn itself, shown or hidden; its coverage clips what it masks.
    if (!o.visible() || o.isMask()) return;
    Matrix m = parentM * o.matrix();
    if (!drawable(m)) return;
    if (outside(o, m, t.area)) return;
    double a = alpha * std::clamp(o.alpha(), 0.0, 1.0);
    drawNode(t, o, m, parentM, o.colorTransform().concat(ct), a, &o.filters(), o.mask().get(),
             o.cacheAsBitmap() || o.cachesContent(), CAIRO_OPERATOR_OVER);
}

void RenderEngine::drawNode(Target& t, const DisplayObject& o, const Matrix& m, const Matrix& parentM,
                            const ColorTransform& ct, double alpha, const FilterList* filters,
                            const DisplayObject* mask, bool cache, cairo_operator_t op) {
    const bool color = mode_ == Mode::Color;
    const bool hasFilters = color && filters && !filters->empty();
    const bool pushCt = !color || ct.isIdentity() || (!drawsItself(o) && canPushColor(ct, o));
    bool needLayer = mask || op != CAIRO_OPERATOR_OVER;
    if (color) {
        if (alpha <= 0) return;
        // A partial pass keeps no new cached picture (see cachedLayer): a changed cached subtree that wants
        // a layer only for its cache is drawn straight onto the target.
        if (cache && partialPass_ && !cacheHolds(o, m, ct)) cache = false;
        needLayer = needLayer || hasFilters || cache || !pushCt || (alpha < 1 && complexity(o, 2) > 1) ||
                    (drawsItself(o) && !ct.isIdentity());
    }
    if (!needLayer) {
        drawDirect(t, o, m, color ? ct : ColorTransform{}, color ? alpha : 1.0);
        return;
    }

    BoundsBuilder bb;
    o.collectBounds(m, bb);
    if (!bb.any) return;
    const int margin = hasFilters ? filterMargin(*filters, parentM) : 0;
    // One pixel more for antialiasing and hairlines, which reach half a pixel past the geometry.
    IRect full = IRect::around(bb.rect()).expanded(1 + margin);
    const FilterList* fl = hasFilters ? filters : nullptr;
    IRect rect;
    cairo_surface_t* layer = nullptr;
    bool cacheable = color && cache && full.w <= kMaxCachedSide && full.h <= kMaxCachedSide &&
                     std::int64_t(full.w) * full.h <= kMaxCachedPixels;
    if (cacheable) {
        layer = cachedLayer(o, m, parentM, ct, pushCt, fl, full, t.area.expanded(margin), rect);
    } else {
        rect = full.intersect(t.area.expanded(margin));
        if (rect.empty() || rect.w > kMaxLayerSide || rect.h > kMaxLayerSide) return;
        layer = renderLayer(o, m, parentM, ct, pushCt, fl, rect);
    }
    if (!layer) return;
    cairo_surface_t* maskSurface = mask ? maskCoverage(o, *mask, m, rect) : nullptr;
    composite(t, layer, maskSurface, color ? alpha : 1.0, op);
    if (maskSurface) cairo_surface_destroy(maskSurface);
    cairo_surface_destroy(layer);
}

void RenderEngine::drawDirect(Target& t, const DisplayObject& o, const Matrix& m, const ColorTransform& ct,
                              double alpha) {
    if (const Graphics* g = vectorGraphics(o); g && !drawKeptGraphics(t, o, *g, m, ct, alpha))
        drawGraphics(t.cr, *g, m, ct, alpha, mode_, t.area);
    cairo_save(t.cr);
    setCairoMatrix(t.cr, m);
    o.drawContent(t.cr);
    cairo_restore(t.cr);
    if (auto* c = o.asContainer()) {
        const auto& kids = c->children();
        const std::size_t kept = alpha == 1 ? drawSettledRun(t, *c, m, ct) : 0;
        for (std::size_t i = kept; i < kids.size(); ++i) {
            std::shared_ptr<DisplayObject> child = kids[i];  // kept alive should drawing touch the list
            drawChild(t, *child, m, ct, alpha);
        }
    }
}

cairo_surface_t* RenderEngine::renderLayer(const DisplayObject& o, const Matrix& m, const Matrix& parentM,
                                           const ColorTransform& ct, bool pushCt, const FilterList* filters,
                                           const IRect& rect) {
    cairo_surface_t* s =
        createLayerSurface(mode_ == Mode::Coverage ? CAIRO_FORMAT_A8 : CAIRO_FORMAT_ARGB32, rect);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    ++stats_.layers;
    cairo_t* cr = cairo_create(s);
    cairo_set_tolerance(cr, kTolerance);
    Target lt{cr, rect};
    drawDirect(lt, o, m, pushCt ? ct : ColorTransform{}, 1.0);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    if (!pushCt) applyColorTransform(s, ct);
    if (filters)
        for (const auto& f : *filters) s = applyDropShadow(s, rect, std::get<DropShadowFilter>(f), parentM);
    return s;
}

RenderEngine::CacheKey RenderEngine::cacheKey(const DisplayObject& o, const Matrix& m,
                                              const ColorTransform& ct, double& ox, double& oy) const {
    CacheKey key;
    // Its content as drawn in its own space: its own placement decides only where the picture goes.
    key.content = mixHash(o.contentStamp(), filtersFingerprint(o));
    key.a = m.a;
    key.b = m.b;
    key.c = m.c;
    key.d = m.d;
    constexpr double lim = 1 << 28;  // as far as layer rectangles reach
    ox = std::clamp(std::floor(m.tx), -lim, lim);
    oy = std::clamp(std::floor(m.ty), -lim, lim);
    key.fx = m.tx - ox;
    key.fy = m.ty - oy;
    key.ct = ct;
    return key;
}

bool RenderEngine::cacheHolds(const DisplayObject& o, const Matrix& m, const ColorTransform& ct) const {
    auto it = cache_.find(&o);
    if (it == cache_.end() || it->second.owner.lock().get() != &o) return false;
    double ox = 0, oy = 0;
    return it->second.key == cacheKey(o, m, ct, ox, oy);
}

cairo_surface_t* RenderEngine::cachedLayer(const DisplayObject& o, const Matrix& m, const Matrix& parentM,
                                           const ColorTransform& ct, bool pushCt, const FilterList* filters,
                                           const IRect& full, const IRect& shown, IRect& rect) {
    double ox = 0, oy = 0;
    const CacheKey key = cacheKey(o, m, ct, ox, oy);
    auto it = cache_.find(&o);
    if (it != cache_.end()) {
        CacheEntry& e = it->second;
        if (e.owner.lock().get() == &o && e.key == key) {
            // Moved by whole pixels (or not at all): the kept picture only shifts.
            rect = e.rect;
            rect.x += int(ox) - e.originX;
            rect.y += int(oy) - e.originY;
            cairo_surface_set_device_offset(e.surface, -rect.x, -rect.y);
            e.rect = rect;
            e.originX = int(ox);
            e.originY = int(oy);
            e.pass = pass_;
            ++stats_.cacheHits;
            return cairo_surface_reference(e.surface);
        }
        cairo_surface_destroy(e.surface);
        cache_.erase(it);
    }
    ++stats_.cacheMisses;
    // A pass that draws only part of the picture (a frame that redraws what changed) draws a changed
    // subtree only there, and keeps nothing: it would be drawn in full every time it changes.
    if (partialPass_) {
        rect = full.intersect(shown);
        return rect.empty() ? nullptr : renderLayer(o, m, parentM, ct, pushCt, filters, rect);
    }
    rect = full;
    cairo_surface_t* s = renderLayer(o, m, parentM, ct, pushCt, filters, rect);
    if (!s) return nullptr;
    CacheEntry e;
    e.owner = o.weak_from_this();
    e.key = key;
    e.surface = cairo_surface_reference(s);
    e.rect = rect;
    e.originX = int(ox);
    e.originY = int(oy);
    e.pass = pass_;
    cache_[&o] = e;
    return s;
}

cairo_surface_t* RenderEngine::maskCoverage(const DisplayObject& masked, const DisplayObject& mask,
                                            const Matrix& m, const IRect& rect) {
    cairo_surface_t* s = createLayerSurface(CAIRO_FORMAT_A8, rect);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return s;
    if (maskDepth_ >= kMaxMaskDepth) return s;  // covers nothing
    // The mask sits wherever it is on the display list; seen from the masked object that is this matrix.
    Matrix mm = m * masked.concatenatedMatrix().inverted() * mask.concatenatedMatrix();
    if (!drawable(mm)) return s;
    RenderEngine coverage(Mode::Coverage);
    coverage.maskDepth_ = maskDepth_ + 1;
    cairo_t* cr = cairo_create(s);
    cairo_set_tolerance(cr, kTolerance);
    Target lt{cr, rect};
    coverage.drawDirect(lt, mask, mm, {}, 1.0);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    stats_.layers += coverage.stats_.layers + 1;
    return s;
}

namespace {

bool sameColor(const ColorTransform& x, const ColorTransform& y) {
    return x.redMultiplier == y.redMultiplier && x.greenMultiplier == y.greenMultiplier &&
           x.blueMultiplier == y.blueMultiplier && x.alphaMultiplier == y.alphaMultiplier &&
           x.redOffset == y.redOffset && x.greenOffset == y.greenOffset && x.blueOffset == y.blueOffset &&
           x.alphaOffset == y.alphaOffset;
}

bool within(const IRect& inner, const IRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// How a child looks to a kept picture: its subtree stamp, and whether it is a mask, which draws nothing and
// becomes one (or stops being one) with no change of its own.
std::uint64_t lookOf(const DisplayObject& child) {
    return child.subtreeStamp() << 1 | (child.isMask() ? 1 : 0);
}

// Where a child draws, one pixel more for antialiasing (empty when it draws nothing).
IRect drawnArea(const DisplayObject& child, const Matrix& parentM) {
    BoundsBuilder bb;
    child.collectBounds(parentM * child.matrix(), bb);
    return bb.any ? IRect::around(bb.rect()).expanded(1) : IRect{};
}

// Whether everything a child draws lies inside `rect` (filters reach past the bounds: never).
bool drawsWithin(const DisplayObject& child, const Matrix& parentM, const IRect& rect) {
    if (!child.visible() || child.isMask()) return true;
    if (!child.filters().empty()) return false;
    IRect area = drawnArea(child, parentM);
    return area.empty() || within(area, rect);
}
}  // namespace

std::size_t RenderEngine::drawSettledRun(Target& t, const DisplayObjectContainer& c, const Matrix& m,
                                         const ColorTransform& ct) {
    const auto& kids = c.children();
    // Only a renderer that draws pass after pass keeps pictures; a one-off draw or coverage does not.
    if (mode_ != Mode::Color || pass_ == 0 || maskDepth_ > 0 || kids.size() < kSettledRunMin) return 0;
    SettledRun& run = runs_[&c];
    // A list met for the first time (a full board's page just shown) is taken as settled: it is drawn whole
    // anyway, and drawn into its picture it is not drawn whole again at the first change over it (a tool
    // picked beside the board). Children that do change leave the picture as any that change do.
    bool firstSeen = false;
    if (run.owner.lock().get() != &c) {
        dropPicture(run);
        run = SettledRun{};
        run.owner = c.weak_from_this();
        firstSeen = true;
    }
    run.pass = pass_;
    // Another place of a frame that passed over the list already (nothing changes between them): the picture
    // holds what it held.
    if (run.frame == frame_ && run.stamp == c.subtreeStamp() && run.surface && !run.kept.empty() &&
        sameMatrix(run.m, m) && sameColor(run.ct, ct)) {
        composite(t, run.surface, nullptr, 1.0, CAIRO_OPERATOR_OVER);
        stats_.keptChildren += static_cast<int>(run.kept.size());
        return run.kept.size();
    }
    run.stamp = c.subtreeStamp();
    if (run.frame != frame_) {
        run.seen = std::move(run.latest);
        run.frame = frame_;
    }
    std::vector<std::pair<const DisplayObject*, std::uint64_t>> now;
    now.reserve(kids.size());
    for (const auto& k : kids) now.emplace_back(k.get(), lookOf(*k));

    // The picture goes on holding its children, in order, less those that went or changed: where they
    // drew (and now draw) it is drawn again. A child that now draws past it, or too many changes at once,
    // make it anew. A pass that draws beyond it leaves it as it is: every child it holds lies inside it.
    bool holds = run.surface && sameMatrix(run.m, m) && sameColor(run.ct, ct);
    std::vector<IRect> repairs;
    std::size_t keep = 0;
    // The kept children, from the first, that are still there and as they were: at most passes, most of a
    // long list (the strokes under the one being drawn).
    std::size_t unchanged = 0;
    if (holds) {
        while (unchanged < run.kept.size() && unchanged < now.size() &&
               now[unchanged].first == run.kept[unchanged].child &&
               now[unchanged].second == run.kept[unchanged].look)
            ++unchanged;
        keep = unchanged;
        std::size_t still = unchanged;  // the picture's children, compacted in place
        for (std::size_t i = unchanged; i < run.kept.size() && holds; ++i) {
            const SettledRun::Kept& k = run.kept[i];
            if (keep < kids.size() && now[keep].first == k.child) {
                SettledRun::Kept updated = k;
                if (now[keep].second != k.look) {
                    if (run.kept.size() - i <= kTopOfPicture) {
                        // Near the top (a dragged or growing object): it and what lies above leave the
                        // picture, and are drawn over it until they settle again.
                        for (std::size_t j = i; j < run.kept.size(); ++j) repairs.push_back(run.kept[j].area);
                        break;
                    }
                    if (!drawsWithin(*kids[keep], m, run.rect)) holds = false;
                    repairs.push_back(k.area);
                    updated.look = now[keep].second;
                    updated.area = drawnArea(*kids[keep], m);
                    repairs.push_back(updated.area);
                }
                run.kept[still++] = updated;
                ++keep;
            } else {
                repairs.push_back(k.area);  // removed, or moved up the list
            }
            if (repairs.size() > kMaxRepairs) holds = false;
        }
        if (holds) run.kept.resize(still);
    }
    if (holds && !repairs.empty()) repairSettledRun(run, c, std::move(repairs));

    // Children that look as they did at the last pass are settled (the last pass's list, walked in step:
    // children keep their order). The unchanged kept children begin both lists.
    std::vector<bool> settled(now.size(), firstSeen);
    std::fill(settled.begin(), settled.begin() + std::ptrdiff_t(unchanged), true);
    for (std::size_t i = unchanged, cursor = unchanged; i < now.size(); ++i) {
        std::size_t at = cursor;
        while (at < run.seen.size() && run.seen[at].first != now[i].first) ++at;
        if (at == run.seen.size()) continue;  // new here, or moved down the list
        settled[i] = run.seen[at].second == now[i].second;
        cursor = at + 1;
    }
    if (!holds) {
        dropPicture(run);
        run.kept.clear();
        keep = 0;
        std::size_t prefix = 0;
        while (prefix < now.size() && settled[prefix]) ++prefix;
        if (prefix < kSettledRunMin) {
            run.latest = std::move(now);
            return 0;
        }
        IRect rect = t.area;
        for (std::size_t i = 0; i < prefix; ++i) rect = unite(rect, drawnArea(*kids[i], m));
        cairo_surface_t* s = nullptr;
        if (rect.w <= kMaxCachedSide && rect.h <= kMaxCachedSide &&
            std::int64_t(rect.w) * rect.h <= kMaxCachedPixels)
            s = createLayerSurface(CAIRO_FORMAT_ARGB32, rect);
        if (!s || cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            if (s) cairo_surface_destroy(s);
            run.latest = std::move(now);
            return 0;
        }
        run.surface = s;
        run.rect = rect;
        run.m = m;
        run.ct = ct;
        ++stats_.keptPicturesMade;
    }
    // Children that have settled since join the picture, in order, while they fit in it.
    cairo_t* kc = nullptr;
    Target kt{nullptr, run.rect};
    while (keep < kids.size() && settled[keep]) {
        const DisplayObject& child = *kids[keep];
        if (!drawsWithin(child, m, run.rect)) break;
        if (!kc) {
            kc = cairo_create(run.surface);
            cairo_set_tolerance(kc, kTolerance);
            kt.cr = kc;
        }
        drawChild(kt, child, m, ct, 1.0);
        run.kept.push_back({&child, now[keep].second, drawnArea(child, m)});
        ++keep;
    }
    if (kc) {
        cairo_destroy(kc);
        cairo_surface_flush(run.surface);
    }
    run.latest = std::move(now);
    if (keep > 0) composite(t, run.surface, nullptr, 1.0, CAIRO_OPERATOR_OVER);
    stats_.keptChildren += static_cast<int>(keep);
    return keep;
}

void RenderEngine::repairSettledRun(SettledRun& run, const DisplayObjectContainer& c,
                                    std::vector<IRect> rects) {
    // The picture is cleared and drawn again over all the places at once, each kept child that reaches one
    // of them drawn once, and only there. Places are not merged into the boxes around them, which would
    // take in children that reach none of them.
    std::vector<IRect> places;
    for (IRect r : rects) {
        r = r.intersect(run.rect);
        if (r.empty()) continue;
        bool known = false;
        for (const IRect& p : places) known = known || within(r, p);
        if (!known) places.push_back(r);
    }
    if (places.empty()) return;
    IRect around;
    for (const IRect& r : places) around = unite(around, r);
    const auto& kids = c.children();
    cairo_t* kc = cairo_create(run.surface);
    cairo_set_tolerance(kc, kTolerance);
    cairo_identity_matrix(kc);
    for (const IRect& r : places) cairo_rectangle(kc, r.x, r.y, r.w, r.h);
    cairo_clip(kc);
    cairo_set_operator(kc, CAIRO_OPERATOR_CLEAR);
    cairo_paint(kc);
    cairo_set_operator(kc, CAIRO_OPERATOR_OVER);
    Target kt{kc, around};
    // The same children are drawn again at nearly every move of an eraser that sweeps over them: their
    // graphics are laid over the picture as kept the first time (what went with its object goes here).
    for (auto it = run.graphics.begin(); it != run.graphics.end();) {
        if (it->second.owner.expired()) {
            keptGraphicsBytes_ -= it->second.bytes;
            it = run.graphics.erase(it);
        } else {
            ++it;
        }
    }
    SettledRun* const outer = mending_;
    mending_ = &run;
    run.mended = pass_;
    for (std::size_t i = 0; i < run.kept.size(); ++i) {
        const IRect& area = run.kept[i].area;
        if (area.intersect(around).empty()) continue;
        for (const IRect& r : places)
            if (!area.intersect(r).empty()) {
                drawChild(kt, *kids[i], run.m, run.ct, 1.0);
                break;
            }
    }
    mending_ = outer;
    cairo_destroy(kc);
    cairo_surface_flush(run.surface);
}

bool RenderEngine::drawKeptGraphics(Target& t, const DisplayObject& o, const Graphics& g, const Matrix& m,
                                    const ColorTransform& ct, double alpha) {
    if (!mending_ || mode_ != Mode::Color) return false;
    const auto& items = g.items();
    // One item is kept as its coverage and drawn in its colour at any alpha; more as their picture, which
    // drawn over the target is what they draw one after the other at full alpha (at less, the caller gives
    // them a layer of their own).
    const bool coverage = items.size() == 1;
    if (items.empty() || (!coverage && alpha != 1)) return false;
    auto& kept = mending_->graphics;
    auto it = kept.find(&o);
    if (it != kept.end() && (it->second.owner.lock().get() != &o || it->second.version != g.version() ||
                             !sameMatrix(it->second.m, m) || (!coverage && !sameColor(it->second.ct, ct)))) {
        keptGraphicsBytes_ -= it->second.bytes;
        kept.erase(it);
        it = kept.end();
    }
    if (it == kept.end()) {
        // Drawn once over all they cover, unclipped, as a fresh picture draws them.
        const IRect rect = IRect::around(g.boundsThrough(m)).expanded(1);
        if (rect.empty() || rect.w > kMaxCachedSide || rect.h > kMaxCachedSide) return false;
        const cairo_format_t format = coverage ? CAIRO_FORMAT_A8 : CAIRO_FORMAT_ARGB32;
        const std::size_t bytes = std::size_t(cairo_format_stride_for_width(format, rect.w)) * rect.h;
        if (keptGraphicsBytes_ + bytes > kMaxKeptGraphicsBytes) return false;
        KeptGraphics k;
        k.surface.reset(createLayerSurface(format, rect));
        if (cairo_surface_status(k.surface.get()) != CAIRO_STATUS_SUCCESS) return false;
        cairo_t* cr = cairo_create(k.surface.get());
        cairo_set_tolerance(cr, kTolerance);
        if (coverage && setItemSource(cr, items[0], {}, 1, Mode::Coverage)) drawItem(cr, items[0], m, rect);
        if (!coverage) drawGraphics(cr, g, m, ct, 1, Mode::Color, rect);
        cairo_destroy(cr);
        cairo_surface_flush(k.surface.get());
        k.owner = o.weak_from_this();
        k.version = g.version();
        k.m = m;
        k.ct = ct;
        k.bytes = bytes;
        keptGraphicsBytes_ += bytes;
        it = kept.emplace(&o, std::move(k)).first;
        ++stats_.keptGraphicsMade;
    }
    ++stats_.keptGraphicsUsed;
    cairo_save(t.cr);
    cairo_identity_matrix(t.cr);
    if (!coverage) {
        cairo_set_source_surface(t.cr, it->second.surface.get(), 0, 0);
        cairo_paint(t.cr);
    } else if (setItemSource(t.cr, items[0], ct, alpha, mode_)) {
        cairo_mask_surface(t.cr, it->second.surface.get(), 0, 0);
    }
    cairo_restore(t.cr);
    return true;
}

void RenderEngine::composite(Target& t, cairo_surface_t* layer, cairo_surface_t* mask, double alpha,
                             cairo_operator_t op) {
    cairo_t* cr = t.cr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, op);
    cairo_set_source_surface(cr, layer, 0, 0);
    if (mask) {
        if (alpha < 1) scaleCoverage(mask, alpha);
        cairo_mask_surface(cr, mask, 0, 0);
    } else if (alpha < 1) {
        cairo_paint_with_alpha(cr, alpha);
    } else {
        cairo_paint(cr);
    }
    cairo_restore(cr);
}

}  // namespace rt::detail
