// The window's renderer: finds where the display list looks different from the last frame and redraws
// only there.
//
// Every drawn object that has content of its own is remembered with a fingerprint of everything that decides
// its pixels (its own look, its device matrix, the alpha, colour transforms and masks it is drawn through,
// its place among its siblings) and the device area it covered. A frame compares the display list with
// what it remembers: an object whose fingerprint changed, that appeared or that went away damages its old
// and its new area. An object with filters counts as one whole with its subtree, since a shadow reaches
// past what casts it.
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
constexpr int kMaxMaskHops = 4;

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
}  // namespace

struct FrameRenderer::Impl {
    struct Record {
        std::weak_ptr<const DisplayObject> owner;  // empty for objects no shared pointer holds
        std::uint64_t key = 0;
        IRect area;
        std::uint64_t frame = 0;
    };

    detail::RenderEngine engine;
    std::unordered_map<const DisplayObject*, Record> records;
    std::vector<IRect> damage;
    std::vector<PixelRect> drawn;
    cairo_surface_t* surface = nullptr;
    int width = 0, height = 0;
    Matrix toPixels;
    bool whole = true;
    std::uint64_t frame = 0;

    void visit(const DisplayObject& o, const Matrix& parentM, std::uint64_t chain, double alpha,
               const ColorTransform& ct, std::size_t index);
    void note(const DisplayObject& o, std::uint64_t key, const IRect& now);
    void damageArea(const IRect& r);
    void drawRect(cairo_surface_t* s, const DisplayObject& root, const IRect& r, bool partial);
};

void FrameRenderer::Impl::damageArea(const IRect& r) {
    IRect clipped = r.intersect({0, 0, width, height});
    if (clipped.empty()) return;
    // Rectangles that overlap, or whose union costs little more than both, become one.
    for (;;) {
        bool merged = false;
        for (std::size_t i = 0; i < damage.size(); ++i) {
            IRect u = unite(damage[i], clipped);
            if (!damage[i].intersect(clipped).empty() ||
                area(u) <= (area(damage[i]) + area(clipped)) * 3 / 2) {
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

void FrameRenderer::Impl::note(const DisplayObject& o, std::uint64_t key, const IRect& now) {
    auto [it, added] = records.try_emplace(&o);
    Record& r = it->second;
    if (!added) {
        // An object at the address of one that went away is another object.
        const bool same = r.owner.expired() ? o.weak_from_this().expired() : r.owner.lock().get() == &o;
        if (same && r.key == key) {
            r.frame = frame;
            return;
        }
        damageArea(r.area);
    }
    r.owner = o.weak_from_this();
    r.key = key;
    r.area = now;
    r.frame = frame;
    damageArea(now);
}

void FrameRenderer::Impl::visit(const DisplayObject& o, const Matrix& parentM, std::uint64_t chain,
                                double alpha, const ColorTransform& ct, std::size_t index) {
    // What the renderer leaves out: hidden objects, masks (seen only through what they mask), objects that
    // have become invisible through alpha or a transform that flattens them.
    if (!o.visible() || o.isMask()) return;
    const Matrix m = parentM * o.matrix();
    if (!detail::drawable(m)) return;
    alpha *= std::clamp(o.alpha(), 0.0, 1.0);
    if (alpha <= 0) return;
    const ColorTransform cct = o.colorTransform().concat(ct);

    std::uint64_t h = mixMatrix(mixHash(chain, index), m);
    h = mixColor(mixHash(h, bits(alpha)), cct);
    if (const DisplayObject* mask = o.mask().get()) {
        // A mask clips everything under the masked object, so all of it depends on the mask.
        h = mixHash(h, subtreeRenderVersion(*mask));
        h = mixMatrix(h, mask->concatenatedMatrix());
    }

    if (!o.filters().empty()) {
        BoundsBuilder bb;
        o.collectBounds(m, bb);
        if (!bb.any) return;
        IRect now = devicePixels(bb.rect()).expanded(detail::filterMargin(o.filters(), parentM));
        note(o, mixHash(h, detail::cacheFingerprint(o)), now);
        return;
    }
    Rect own;
    if (o.contentBounds(own)) {
        const Graphics* g = detail::graphicsOf(o);
        note(o, mixHash(h, detail::ownLook(o)), devicePixels(g ? g->boundsThrough(m) : m.transformRect(own)));
    }
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
        const auto& kids = c->children();
        for (std::size_t i = 0; i < kids.size(); ++i) visit(*kids[i], m, h, alpha, cct, i);
    }
}

void FrameRenderer::Impl::drawRect(cairo_surface_t* s, const DisplayObject& root, const IRect& r,
                                   bool partial) {
    cairo_t* cr = cairo_create(s);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    engine.beginPass(partial);
    engine.renderContent(cr, root, toPixels);
    engine.endPass();
    cairo_destroy(cr);
    drawn.push_back({r.x, r.y, r.w, r.h});
}

FrameRenderer::FrameRenderer() : impl_(std::make_unique<Impl>()) {}
FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::invalidate() {
    impl_->whole = true;
}

const RenderStats& FrameRenderer::stats() const {
    return impl_->engine.stats();
}

const std::vector<PixelRect>& FrameRenderer::draw(_cairo_surface* frame, const DisplayObject& root,
                                                  const Matrix& toPixels) {
    Impl& d = *impl_;
    d.drawn.clear();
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

    // What changed since the last frame; objects not met again went away.
    ++d.frame;
    d.damage.clear();
    cairo_surface_flush(frame);
    const Matrix base = toPixels;
    if (detail::drawable(base))
        if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&root)) {
            const ColorTransform none;
            Rect own;
            if (root.contentBounds(own))
                d.note(root, detail::ownLook(root), devicePixels(base.transformRect(own)));
            const auto& kids = c->children();
            for (std::size_t i = 0; i < kids.size(); ++i) d.visit(*kids[i], base, 0, 1.0, none, i);
        }
    for (auto it = d.records.begin(); it != d.records.end();) {
        if (it->second.frame != d.frame) {
            d.damageArea(it->second.area);
            it = d.records.erase(it);
        } else {
            ++it;
        }
    }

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
