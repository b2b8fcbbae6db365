#pragma once
// Draws a display object tree with cairo: vector graphics, children bottom to top, transforms, alpha,
// visibility, masks, colour transforms, drop shadows and cached bitmaps.
#include <cstdint>
#include <memory>
#include <vector>

#include "rt/Geometry.h"
#include "rt/Image.h"

struct _cairo;          // cairo_t
struct _cairo_surface;  // cairo_surface_t

namespace rt {

class DisplayObject;

// What the last render call did, for tests and benchmarks.
struct RenderStats {
    int layers = 0;            // off-screen groups made (alpha, colour transforms, masks, filters, caches)
    int cacheHits = 0;         // cacheAsBitmap subtrees drawn from their kept surface
    int cacheMisses = 0;       // cacheAsBitmap subtrees drawn afresh
    int keptChildren = 0;      // children of long child lists drawn from the list's kept picture
    int keptPicturesMade = 0;  // kept pictures of long child lists made anew (every settled child drawn)
    int keptGraphicsUsed = 0;  // graphics laid over a kept picture being mended, as it kept them
    int keptGraphicsMade = 0;  // and of those, the ones it kept (drew) then
};

class Renderer {
  public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the content of `root` (its own graphics and drawContent, then its children with all of their
    // properties), without root's own transform, alpha, visibility, colour transform, filters or mask.
    // `toDevice` maps root's local coordinates onto cr's current user space. Subtrees marked cacheAsBitmap
    // keep their surface across calls until something in them changes.
    void render(_cairo* cr, const DisplayObject& root, const Matrix& toDevice = {});
    // The same onto a new transparent image; `toImage` maps root's local coordinates to image pixels.
    Image renderToImage(const DisplayObject& root, int width, int height, const Matrix& toImage = {});
    const RenderStats& stats() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A rectangle of whole device pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Keeps one window's picture up to date. Each call redraws only where the display list looks different from
// the last call: the old and the new place of everything that changed, appeared or went away.
class FrameRenderer {
  public:
    FrameRenderer();
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Brings `frame` (an ARGB32 or RGB24 image surface the caller keeps between calls) up to date with
    // root's content drawn through `toPixels` over white. Returns the rectangles redrawn, none when nothing
    // changed. Another surface, size or matrix than last time redraws the whole frame.
    const std::vector<PixelRect>& draw(_cairo_surface* frame, const DisplayObject& root,
                                       const Matrix& toPixels);
    // The next draw redraws the whole frame.
    void invalidate();
    // What the last draw did, over all the rectangles it drew.
    const RenderStats& stats() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Renderer::renderToImage with a renderer of its own. Works for objects that are not on the display list
// (printing). Sizes below 0 give an empty image.
Image renderToImage(const DisplayObject& obj, int width, int height, const Matrix& toImage = {});

// Draws `obj` as its parent shows it (its own transform, alpha, visibility, colour transform, filters and
// mask) in cr's current user space: for objects whose drawContent shows other display objects.
void drawObject(_cairo* cr, const DisplayObject& obj);

// A fingerprint of everything that decides how `obj`'s subtree looks: structure, render versions, graphics
// and bitmap versions, masks. Objects that draw themselves call markChanged() when their picture changes.
std::uint64_t subtreeRenderVersion(const DisplayObject& obj);

}  // namespace rt
