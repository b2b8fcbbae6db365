// The window's renderer: finds where the display list looks different from the last frame and redraws
// only there.
//
// Every drawn object that has content of its own is remembered with a fingerprint of everything that decides
// its pixels (its own look, its device matrix, the alpha, colour transforms and masks it is drawn through)
// and the device area it covered. A frame compares the display list with what it remembers: an object whose
// fingerprint changed, that appeared, that went away or that moved among its siblings damages its old and
// its new area. The walk goes down only where something changed: a subtree whose change stamp and whose
// inherited fingerprint are what they were is passed over whole, and a frame in which nothing changed walks
// nothing. An object with filters counts as one whole with its subtree, since a shadow reaches past what
// casts it.
#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <variant>

#include "render/Fingerprint.h"
#include "render/PictureDecoder.h"
#include "render/PixelOps.h"
#include "render/RenderEngine.h"
#include "rt/DisplayObjectContainer.h"
#include "rt/Renderer.h"

namespace rt {

namespace {
using detail::IRect;
using detail::mixHash;
using detail::unite;

// More damaged rectangles than this are drawn as the one rectangle around them all.
constexpr std::size_t kMaxRects = 8;
// What drawing one rectangle more costs (a pass over what lies there), in pixels drawn.
constexpr std::int64_t kRectPixels = 64 * 64;

std::uint64_t bits(double d) {
    std::uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

std::uint64_t mixMatrix(std::uint64_t h, const Matrix& m) {
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) h = mixHash(h, bits(v));
    return h;
}

std::uint64_t mixColor(std::uint64_t h, const ColorTransform& c) {
    for (double v : {c.redMultiplier, c.greenMultiplier, c.blueMultiplier, c.alphaMultiplier, c.redOffset,
                     c.greenOffset, c.blueOffset, c.alphaOffset})
        h = mixHash(h, bits(v));
    return h;
}

std::int64_t area(const IRect& r) {
    return r.empty() ? 0 : std::int64_t(r.w) * r.h;
}

// Where a device-space rectangle draws, one pixel more for antialiasing and hairlines.
IRect devicePixels(const Rect& r) {
    return IRect::around(r).expanded(1);
}

// Graphics that are one fill or one stroke along an axis-aligned rectangle, and how they are drawn.
struct RectangleForm {
    bool isFill = false;
    unsigned color = 0;
    double alpha = 0, thickness = 0;
    Rect r;
    bool sameStyle(const RectangleForm& o) const {
        return isFill == o.isFill && color == o.color && alpha == o.alpha && thickness == o.thickness;
    }
};

bool rectangleForm(const Graphics& g, RectangleForm& out) {
    if (!g.oneRectangle(out.r)) return false;
    const GraphicsItem& item = g.items().front();
    out.isFill = item.isFill;
    out.color = item.color;
    out.alpha = item.alpha;
    out.thickness = item.thickness;
    return true;
}

// The parts of [a0, a1] that [b0, b1] does not cover (at most two).
int outside(double a0, double a1, double b0, double b1, double (&out)[4]) {
    if (b1 <= a0 || b0 >= a1) {
        out[0] = a0;
        out[1] = a1;
        return 1;
    }
    int n = 0;
    if (b0 > a0) {
        out[2 * n] = a0;
        out[2 * n + 1] = b0;
        ++n;
    }
    if (b1 < a1) {
        out[2 * n] = b1;
        out[2 * n + 1] = a1;
        ++n;
    }
    return n;
}

// What differs between one rectangle drawn in one style and another drawn in the same style, in the
// rectangles' coordinates: for a fill, the parts of each that the other does not cover; for a stroke (round
// joins and ends), the parts of each one's sides that the other's sides do not run along, widened by half
// the line, since every point the stroke covers lies that near a side.
template <class Damage>
void rectangleChange(const RectangleForm& a, const RectangleForm& b, Damage damage) {
    const double half = a.thickness / 2;
    for (const auto& [x, y] : {std::pair<const Rect&, const Rect&>{a.r, b.r}, {b.r, a.r}}) {
        if (a.isFill && !x.intersects(y)) {
            damage(x);
        } else if (a.isFill) {
            // Above and below the other, then beside it.
            if (y.y > x.y) damage({x.x, x.y, x.width, y.y - x.y});
            if (y.bottom() < x.bottom()) damage({x.x, y.bottom(), x.width, x.bottom() - y.bottom()});
            const double top = std::max(x.y, y.y), bottom = std::min(x.bottom(), y.bottom());
            if (y.x > x.x) damage({x.x, top, y.x - x.x, bottom - top});
            if (y.right() < x.right()) damage({y.right(), top, x.right() - y.right(), bottom - top});
        } else {
            // Across at the top and the bottom, then down at the left and the right.
            for (const double at : {x.y, x.bottom()}) {
                double pieces[4] = {x.x, x.right()};
                const int n =
                    at == y.y || at == y.bottom() ? outside(x.x, x.right(), y.x, y.right(), pieces) : 1;
                for (int i = 0; i < n; ++i)
                    damage({pieces[2 * i] - half, at - half, pieces[2 * i + 1] - pieces[2 * i] + 2 * half,
                            2 * half});
            }
            for (const double at : {x.x, x.right()}) {
                double pieces[4] = {x.y, x.bottom()};
                const int n =
                    at == y.x || at == y.right() ? outside(x.y, x.bottom(), y.y, y.bottom(), pieces) : 1;
                for (int i = 0; i < n; ++i)
                    damage({at - half, pieces[2 * i] - half, 2 * half,
                            pieces[2 * i + 1] - pieces[2 * i] + 2 * half});
            }
        }
    }
}
}  // namespace

struct FrameRenderer::Impl {
    struct Record {
        std::weak_ptr<const DisplayObject> owner;  // empty for objects no shared pointer holds
        const DisplayObject* parent = nullptr;     // the container it was met in
        std::uint64_t inherited = 0;               // the fingerprint its parent handed down
        std::uint64_t stamp = 0;                   // its subtree stamp when it was met
        std::uint64_t frame = 0;                   // the last frame that met it
        bool hasArea = false;
        std::uint64_t key = 0;       // how its own content (or, with filters, its whole subtree) looked
        IRect area;                  // and where it drew
        std::uint64_t chain = 0;     // the fingerprint it was drawn through (matrix, alpha, colour, mask)
        std::uint64_t graphics = 0;  // and the version of its vector graphics
        bool isRectangle = false;    // which were one rectangle, drawn so
        RectangleForm rectangle;
        // The children met under it, in order, with their subtree stamps then, and the fingerprint it
        // handed down to them.
        struct Kid {
            const DisplayObject* obj;
            std::uint64_t stamp;
        };
        std::vector<Kid> kids;
        std::uint64_t handed = 0;
    };

    detail::RenderEngine engine;
    std::unordered_map<const DisplayObject*, Record> records;
    std::vector<IRect> damage;
    std::vector<PixelRect> drawn;
    RenderStats stats;  // of the last draw, all its rectangles together
    cairo_surface_t* surface = nullptr;
    int width = 0, height = 0;
    Matrix toPixels;
    bool whole = true;
    std::uint64_t frame = 0;
    const DisplayObject* lastRoot = nullptr;
    std::uint64_t lastRootStamp = 0;

    // The record of `o`, made afresh when there is none or when the one at its address is another object's.
    Record& recordOf(const DisplayObject& o);
    // Meets the children of a container drawn with fingerprint `h`, device matrix m, alpha and ct.
    void visitChildren(const DisplayObjectContainer& c, Record& rec, const Matrix& m, std::uint64_t h,
                       double alpha, const ColorTransform& ct);
    // Meets a child; false when it draws nothing now.
    bool visit(const DisplayObject& o, const DisplayObject& parent, const Matrix& parentM,
               std::uint64_t chain, double alpha, const ColorTransform& ct);
    void note(Record& r, std::uint64_t key, const IRect& now);
    // Forgets an object met under `parent` and everything met under it, damaging where they drew.
    void drop(const DisplayObject* o, const DisplayObject* parent);
    void damageArea(const IRect& r);
    void drawRect(cairo_surface_t* s, const DisplayObject& root, const IRect& r, bool partial);
};

void FrameRenderer::Impl::damageArea(const IRect& r) {
    IRect clipped = r.intersect({0, 0, width, height});
    if (clipped.empty()) return;
    // Rectangles whose union costs little more than both become one: no more than half as much again, or
    // fewer pixels than drawing one more rectangle costs (the two arms of a large L stay two, and are not
    // drawn as the box around them).
    for (;;) {
        bool merged = false;
        for (std::size_t i = 0; i < damage.size(); ++i) {
            IRect u = unite(damage[i], clipped);
            const std::int64_t both = area(damage[i]) + area(clipped);
            if (area(u) <= both * 3 / 2 || area(u) - both <= kRectPixels) {
                clipped = u;
                damage.erase(damage.begin() + std::ptrdiff_t(i));
                merged = true;
                break;
            }
        }
        if (!merged) break;
    }
    damage.push_back(clipped);
}

FrameRenderer::Impl::Record& FrameRenderer::Impl::recordOf(const DisplayObject& o) {
    auto [it, added] = records.try_emplace(&o);
    Record& r = it->second;
    // An object at the address of one that went away is another object.
    const bool same =
        !added && (r.owner.expired() ? o.weak_from_this().expired() : r.owner.lock().get() == &o);
    if (!added && !same) {
        const auto kids = r.kids;
        if (r.hasArea) damageArea(r.area);
        for (const auto& k : kids) drop(k.obj, &o);
        r = Record{};
    }
    if (!same) r.owner = o.weak_from_this();
    return r;
}

void FrameRenderer::Impl::note(Record& r, std::uint64_t key, const IRect& now) {
    if (r.hasArea && r.key == key) return;
    if (r.hasArea) damageArea(r.area);
    r.hasArea = true;
    r.key = key;
    r.area = now;
    damageArea(now);
}

void FrameRenderer::Impl::drop(const DisplayObject* o, const DisplayObject* parent) {
    auto it = records.find(o);
    // Met again elsewhere in this frame: that parent keeps it.
    if (it == records.end() || it->second.parent != parent) return;
    Record r = std::move(it->second);
    records.erase(it);
    if (r.hasArea) damageArea(r.area);
    for (const auto& k : r.kids) drop(k.obj, o);
}

bool FrameRenderer::Impl::visit(const DisplayObject& o, const DisplayObject& parent, const Matrix& parentM,
                                std::uint64_t chain, double alpha, const ColorTransform& ct) {
    const Matrix m = parentM * o.matrix();
    if (!detail::drawable(m)) return false;
    alpha *= std::clamp(o.alpha(), 0.0, 1.0);
    if (alpha <= 0) return false;
    const ColorTransform cct = o.colorTransform().concat(ct);

    std::uint64_t h = mixColor(mixHash(mixMatrix(chain, m), bits(alpha)), cct);
    if (const DisplayObject* mask = o.mask().get()) {
        // A mask clips everything under the masked object, so all of it depends on the mask.
        h = mixHash(h, mask->subtreeStamp());
        h = mixMatrix(h, mask->concatenatedMatrix());
    }

    Record& r = recordOf(o);
    r.parent = &parent;
    r.inherited = chain;
    r.stamp = o.subtreeStamp();
    r.frame = frame;
    if (!o.filters().empty()) {
        for (const auto& k : std::vector<Record::Kid>(r.kids)) drop(k.obj, &o);
        r.kids.clear();
        BoundsBuilder bb;
        o.collectBounds(m, bb);
        if (!bb.any) {
            if (r.hasArea) damageArea(r.area);
            r.hasArea = false;
            return true;
        }
        IRect now = devicePixels(bb.rect()).expanded(detail::filterMargin(o.filters(), parentM));
        note(r, mixHash(mixHash(h, o.contentStamp()), detail::filtersFingerprint(o)), now);
        return true;
    }
    Rect own;
    if (o.contentBounds(own)) {
        const Graphics* g = o.vectorGraphics();
        const std::uint64_t key = mixHash(h, o.ownStamp());
        const IRect now = devicePixels(g ? g->boundsThrough(m) : m.transformRect(own));
        Rect added;
        RectangleForm rectangle;
        const bool isRectangle = g && rectangleForm(*g, rectangle);
        const bool redrawn = g && r.hasArea && r.key != key && r.chain == h;
        if (redrawn && g->appendedSince(r.graphics, added)) {
            // A stroke carried on, drawn through the same matrix: only what it added changed.
            r.key = key;
            r.area = now;
            if (added.width > 0 || added.height > 0) damageArea(devicePixels(m.transformRect(added)));
        } else if (redrawn && isRectangle && r.isRectangle && rectangle.sameStyle(r.rectangle) && m.b == 0 &&
                   m.c == 0) {
            // One rectangle drawn again as another in the same style, through the same unturned matrix (an
            // eraser's rectangle following the pointer): only where they differ changed.
            r.key = key;
            r.area = now;
            rectangleChange(r.rectangle, rectangle,
                            [&](const Rect& part) { damageArea(devicePixels(m.transformRect(part))); });
        } else {
            note(r, key, now);
        }
        r.chain = h;
        r.graphics = g ? g->version() : 0;
        r.isRectangle = isRectangle;
        r.rectangle = rectangle;
    } else if (r.hasArea) {
        damageArea(r.area);
        r.hasArea = false;
    }
    if (const DisplayObjectContainer* c = o.asContainer()) visitChildren(*c, r, m, h, alpha, cct);
    return true;
}

void FrameRenderer::Impl::visitChildren(const DisplayObjectContainer& c, Record& rec, const Matrix& m,
                                        std::uint64_t h, double alpha, const ColorTransform& ct) {
    // The children met last time, walked in step with those there are now: one met again in its order and
    // unchanged is passed over whole; one out of its order (moved among its siblings) is met afresh. A child
    // met again in its order with the stamp it had, under the fingerprint handed down then, is the same
    // object unchanged (stamps are never given twice) and is passed over without a look at its record, so
    // that a long list whose end changes (a page of strokes under the one being drawn) costs little more
    // than a walk along it.
    const auto& kids = c.children();
    std::vector<Record::Kid> met = std::move(rec.kids);
    const bool sameChain = rec.handed == h;
    std::size_t same = 0;
    while (sameChain && same < met.size() && same < kids.size() && met[same].obj == kids[same].get() &&
           met[same].stamp == kids[same]->subtreeStamp() && kids[same]->visible() && !kids[same]->isMask())
        ++same;
    const std::vector<Record::Kid> before(met.begin() + std::ptrdiff_t(same), met.end());
    met.resize(same);
    std::vector<bool> passedOver(before.size(), false);
    std::size_t cursor = 0;
    for (std::size_t i = same; i < kids.size(); ++i) {
        const DisplayObject& k = *kids[i];
        if (!k.visible() || k.isMask()) continue;
        std::size_t at = cursor;
        while (at < before.size() && before[at].obj != &k) ++at;
        const bool inOrder = at < before.size();
        if (inOrder) cursor = at + 1;
        if (inOrder && sameChain && before[at].stamp == k.subtreeStamp()) {
            passedOver[at] = true;
            met.push_back(before[at]);
            continue;
        }
        auto it = inOrder ? records.find(&k) : records.end();
        if (it != records.end() && it->second.parent == &c && it->second.inherited == h &&
            it->second.stamp == k.subtreeStamp() && !it->second.owner.expired() &&
            it->second.owner.lock().get() == &k) {
            it->second.frame = frame;
            met.push_back({&k, k.subtreeStamp()});
            continue;
        }
        if (!inOrder) drop(&k, &c);  // moved among its siblings: drawn again where it was and where it is
        if (visit(k, c, m, h, alpha, ct)) met.push_back({&k, k.subtreeStamp()});
    }
    // Those not met again went away, or draw nothing now.
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (passedOver[i]) continue;
        auto it = records.find(before[i].obj);
        if (it != records.end() && it->second.parent == &c && it->second.frame != frame)
            drop(before[i].obj, &c);
    }
    rec.kids = std::move(met);
    rec.handed = h;
}

void FrameRenderer::Impl::drawRect(cairo_surface_t* s, const DisplayObject& root, const IRect& r,
                                   bool partial) {
    cairo_t* cr = cairo_create(s);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    engine.beginPass(partial, !drawn.empty());
    engine.renderContent(cr, root, toPixels);
    engine.endPass();
    cairo_destroy(cr);
    drawn.push_back({r.x, r.y, r.w, r.h});
    const RenderStats& pass = engine.stats();
    stats.layers += pass.layers;
    stats.cacheHits += pass.cacheHits;
    stats.cacheMisses += pass.cacheMisses;
    stats.keptChildren += pass.keptChildren;
    stats.keptPicturesMade += pass.keptPicturesMade;
    stats.keptGraphicsUsed += pass.keptGraphicsUsed;
    stats.keptGraphicsMade += pass.keptGraphicsMade;
}

FrameRenderer::FrameRenderer() : impl_(std::make_unique<Impl>()) {}
FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::invalidate() {
    impl_->whole = true;
}

const RenderStats& FrameRenderer::stats() const {
    return impl_->stats;
}

const std::vector<PixelRect>& FrameRenderer::draw(_cairo_surface* frame, const DisplayObject& root,
                                                  const Matrix& toPixels) {
    Impl& d = *impl_;
    d.drawn.clear();
    d.stats = {};
    const detail::WindowDrawing window;  // pictures still to be decoded are asked for, not waited for
    if (!frame || cairo_surface_status(frame) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(frame) != CAIRO_SURFACE_TYPE_IMAGE)
        return d.drawn;
    const int w = cairo_image_surface_get_width(frame), h = cairo_image_surface_get_height(frame);
    if (w <= 0 || h <= 0) return d.drawn;
    if (frame != d.surface || w != d.width || h != d.height || !detail::sameMatrix(toPixels, d.toPixels)) {
        d.whole = true;
        d.surface = frame;
        d.width = w;
        d.height = h;
        d.toPixels = toPixels;
    }

    // What changed since the last frame: nothing to look at when no stamp moved since.
    ++d.frame;
    d.damage.clear();
    cairo_surface_flush(frame);
    DisplayObject::noteUnannouncedChanges();
    const Matrix base = toPixels;
    const bool changed = d.whole || &root != d.lastRoot || root.subtreeStamp() != d.lastRootStamp;
    if (changed && detail::drawable(base)) {
        auto& r = d.recordOf(root);
        r.parent = nullptr;
        r.stamp = root.subtreeStamp();
        r.frame = d.frame;
        Rect own;
        if (root.contentBounds(own)) d.note(r, root.ownStamp(), devicePixels(base.transformRect(own)));
        if (const DisplayObjectContainer* c = root.asContainer()) d.visitChildren(*c, r, base, 0, 1.0, {});
    }
    if (&root != d.lastRoot && d.lastRoot) d.drop(d.lastRoot, nullptr);
    d.lastRoot = &root;
    d.lastRootStamp = root.subtreeStamp();

    const bool partial = !d.whole;
    if (d.whole) {
        d.damage.assign(1, IRect{0, 0, w, h});
        d.whole = false;
    } else if (d.damage.size() > kMaxRects) {
        IRect all;
        for (const auto& r : d.damage) all = unite(all, r);
        d.damage.assign(1, all);
    }
    for (const auto& r : d.damage) d.drawRect(frame, root, r, partial);
    cairo_surface_mark_dirty(frame);
    return d.drawn;
}

}  // namespace rt
