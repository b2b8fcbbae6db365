/*
 * Drives a render engine over a tree of display objects, onto a caller's cairo context or into a
 * new image. A Renderer keeps one engine for its lifetime and brackets each drawing with beginPass
 * and endPass, and stats reads from that same engine. The free functions make a fresh engine or
 * Renderer per call, so nothing is carried from one call to the next.
 */
#include "rt/Renderer.h"

#include <cairo.h>

#include <cstring>

#include "render/RenderEngine.h"
#include "rt/BitmapData.h"

namespace rt {

struct Renderer::Impl {
    detail::RenderEngine engine;
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

void Renderer::render(_cairo* cr, const DisplayObject& root, const Matrix& toDevice) {
    if (!cr || cairo_status(cr) != CAIRO_STATUS_SUCCESS) return;
    impl_->engine.beginPass();
    impl_->engine.renderContent(cr, root, toDevice);
    impl_->engine.endPass();
}

const RenderStats& Renderer::stats() const {
    return impl_->engine.stats();
}

Image Renderer::renderToImage(const DisplayObject& obj, int width, int height, const Matrix& toImage) {
    if (width <= 0 || height <= 0) return Image();
    BitmapData::limitSize(width, height);
    Image img(width, height);
    // Sized from the image, not from the arguments, so the rows copied below fit its pixels.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width(), img.height());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return Image();
    }
    cairo_t* cr = cairo_create(s);
    render(cr, obj, toImage);
    cairo_destroy(cr);
    // Cairo asks for a flush before the surface's memory is read directly.
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    auto& px = img.pixels();
    // Copied row by row: cairo's stride may exceed width * 4 bytes, while the image's rows follow
    // one another without a gap.
    for (int y = 0; y < img.height(); ++y)
        std::memcpy(px.data() + static_cast<std::size_t>(y) * img.width(),
                    data + static_cast<std::size_t>(y) * stride, static_cast<std::size_t>(img.width()) * 4);
    cairo_surface_destroy(s);
    return img;
}

void drawObject(_cairo* cr, const DisplayObject& obj) {
    if (!cr || cairo_status(cr) != CAIRO_STATUS_SUCCESS) return;
    detail::RenderEngine engine;
    engine.renderObject(cr, obj);
}

Image renderToImage(const DisplayObject& obj, int width, int height, const Matrix& toImage) {
    Renderer r;
    return r.renderToImage(obj, width, height, toImage);
}

}  // namespace rt
