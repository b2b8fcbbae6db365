/*
 * Folds what decides the look of a display tree into one 64-bit hash, so that a changed value
 * shows that a kept picture is out of date. nodeHash walks masks and children, and ownLook adds
 * each object's own content. Object addresses are part of the hash, so values mean something only
 * within one run of the program.
 */
#include "render/Fingerprint.h"

#include <cstring>
#include <variant>

#include "rt/Bitmap.h"
#include "rt/DisplayObjectContainer.h"
#include "rt/Renderer.h"
#include "rt/Shape.h"
#include "rt/Sprite.h"
#include "rt/Video.h"

namespace rt {

namespace {
// Ends the walk when masks lead back to each other, such as an object masked by its own ancestor.
constexpr int kMaxMaskHops = 4;

std::uint64_t splitmix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Not symmetric in h and v, so the order of mixing counts: swapping two children changes the hash.
std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    return splitmix(h ^ splitmix(v));
}

std::uint64_t bits(double d) {
    std::uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

// Without withOwnState the root's mask, and the render version of a container or an object with
// graphics, stay out; its children are still hashed in full. The hop count is passed down to
// children, so a loop through a mask's subtree ends too.
std::uint64_t nodeHash(const DisplayObject& o, bool withOwnState, int maskHops) {
    auto* container = dynamic_cast<const DisplayObjectContainer*>(&o);
    std::uint64_t h = detail::ownLook(o);
    if (withOwnState && (container || detail::graphicsOf(o))) h = mix(h, o.renderVersion());
    if (withOwnState && o.mask() && maskHops < kMaxMaskHops)
        h = mix(h, nodeHash(*o.mask(), true, maskHops + 1));
    if (container) {
        h = mix(h, container->children().size());
        for (const auto& child : container->children()) h = mix(h, nodeHash(*child, true, maskHops));
    }
    return h;
}
}  // namespace

std::uint64_t subtreeRenderVersion(const DisplayObject& obj) {
    return nodeHash(obj, true, 0);
}

namespace detail {
std::uint64_t mixHash(std::uint64_t h, std::uint64_t v) {
    return mix(h, v);
}

const Graphics* graphicsOf(const DisplayObject& o) {
    if (auto* s = dynamic_cast<const Shape*>(&o)) return &s->graphics();
    if (auto* s = dynamic_cast<const Sprite*>(&o)) return &s->graphics();
    return nullptr;
}

std::uint64_t ownLook(const DisplayObject& o) {
    const Graphics* g = graphicsOf(o);
    std::uint64_t h = mix(0x5EED, reinterpret_cast<std::uintptr_t>(&o));
    // A leaf that draws itself has only its render version to say its picture changed.
    if (!g && !dynamic_cast<const DisplayObjectContainer*>(&o)) h = mix(h, o.renderVersion());
    if (g) h = mix(h, g->version());
    if (auto* bm = dynamic_cast<const Bitmap*>(&o)) {
        // Looked at without decoding: a picture not shown yet is decoded when it is drawn.
        const auto& d = bm->decodedData();
        h = mix(h, reinterpret_cast<std::uintptr_t>(d.get()));
        h = mix(h, bm->decodePending());
        if (d) h = mix(h, d->version());
    }
    // A video surface changes its picture without changing itself.
    if (auto* v = dynamic_cast<const Video*>(&o)) h = mix(h, v->pictureVersion());
    return h;
}

std::uint64_t cacheFingerprint(const DisplayObject& o) {
    return mix(nodeHash(o, false, 0), filtersFingerprint(o));
}

// The order of the filters counts. std::get throws for anything but a DropShadowFilter, so another
// kind of filter needs its own branch here.
std::uint64_t filtersFingerprint(const DisplayObject& o) {
    std::uint64_t h = 0xF17;
    for (const auto& f : o.filters()) {
        const auto& d = std::get<DropShadowFilter>(f);
        for (double v : {d.distance, d.angle, d.alpha, d.blurX, d.blurY, d.strength}) h = mix(h, bits(v));
        // The flags sit above the 32 colour bits: colour 0xFF0000 with inner and hideObject set
        // gives 0x500FF0000.
        h = mix(h, d.color | std::uint64_t(d.inner) << 32 | std::uint64_t(d.knockout) << 33 |
                       std::uint64_t(d.hideObject) << 34);
    }
    return h;
}
}  // namespace detail

}  // namespace rt
