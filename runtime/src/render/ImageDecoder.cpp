#include "rt/ImageDecoder.h"

#include <cairo.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace rt {

namespace {
bool withinLimits(std::uint64_t w, std::uint64_t h) {
    return w >= 1 && h >= 1 && w <= std::uint64_t(BitmapData::kMaxSide) &&
           h <= std::uint64_t(BitmapData::kMaxSide) && w * h <= std::uint64_t(BitmapData::kMaxPixels);
}

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// --- PNG through cairo ------------------------------------------------------------------------------

struct PngReader {
    std::span<const std::uint8_t> bytes;
    std::size_t pos = 0;
};

cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<PngReader*>(closure);
    if (length > r->bytes.size() - r->pos) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes.data() + r->pos, length);
    r->pos += length;
    return CAIRO_STATUS_SUCCESS;
}

std::shared_ptr<BitmapData> decodePng(std::span<const std::uint8_t> bytes) {
    // The first chunk must be IHDR: 8-byte signature, length, "IHDR", width, height.
    if (bytes.size() < 33 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return nullptr;
    if (!withinLimits(bigEndian32(bytes.data() + 16), bigEndian32(bytes.data() + 20))) return nullptr;
    PngReader reader{bytes};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readPng, &reader);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    const bool transparent = cairo_image_surface_get_format(s) != CAIRO_FORMAT_RGB24;
    if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) {
        // Grey and opaque pictures come in other formats; bitmaps are always ARGB32.
        cairo_surface_t* argb = cairo_image_surface_create(
            CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
        cairo_t* cr = cairo_create(argb);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(s);
        s = argb;
    }
    return BitmapData::adopt(s, transparent);
}

// --- JPEG through libjpeg ---------------------------------------------------------------------------

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void jpegFail(j_common_ptr c) {
    std::longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1);
}
void jpegQuiet(j_common_ptr) {}

// Turns `width` CMYK pixels into opaque cairo ARGB32 pixels over the same bytes. Each ink takes its share of
// the light away: red is what cyan and black leave, and so on.
void cmykToArgb(unsigned char* row, std::size_t width, bool inverted) {
    for (std::size_t i = 0; i < width; ++i) {
        unsigned char* p = row + 4 * i;
        // What each ink lets through, 0 to 255.
        unsigned c = p[0], m = p[1], y = p[2], k = p[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        const auto through = [k](unsigned ink) { return (ink * k + 127) / 255; };
        const std::uint32_t argb = 0xFF000000u | through(c) << 16 | through(m) << 8 | through(y);
        std::memcpy(p, &argb, 4);
    }
}

// Decodes straight into the picture's surface (no second copy of the pixels). Only C objects live in this
// frame, so leaving it by longjmp skips no destructor; the surface made so far is destroyed on the way out.
cairo_surface_t* decodeJpegSurface(const std::uint8_t* data, std::size_t size) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cairo_surface_t* volatile surface = nullptr;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegFail;
    err.mgr.output_message = jpegQuiet;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        if (surface) cairo_surface_destroy(surface);
        return nullptr;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    if (!withinLimits(cinfo.image_width, cinfo.image_height) || cinfo.num_components > 4) {
        jpeg_destroy_decompress(&cinfo);
        return nullptr;
    }
    // libjpeg turns no four-colour picture into RGB: those come as CMYK (a YCCK file too) and are turned
    // into RGB a row at a time, in place, since both take four bytes a pixel.
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    // An Adobe-marked file (the files of print workflows, and every YCCK one) stores its inks inverted.
    const bool inverted = cinfo.saw_Adobe_marker;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;  // the bytes of cairo's native 0xAARRGGBB words
#else
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_ARGB;
#endif
    jpeg_start_decompress(&cinfo);
    if (!withinLimits(cinfo.output_width, cinfo.output_height)) {
        jpeg_destroy_decompress(&cinfo);
        return nullptr;
    }
    surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(cinfo.output_width), int(cinfo.output_height));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        jpeg_destroy_decompress(&cinfo);
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    const std::size_t stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface));
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels + cinfo.output_scanline * stride;
        if (jpeg_read_scanlines(&cinfo, &row, 1) == 1 && cmyk) cmykToArgb(row, cinfo.output_width, inverted);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    cairo_surface_mark_dirty(surface);
    return surface;
}

std::shared_ptr<BitmapData> decodeJpeg(std::span<const std::uint8_t> bytes) {
    cairo_surface_t* s = decodeJpegSurface(bytes.data(), bytes.size());
    return s ? BitmapData::adopt(s, false) : nullptr;
}
}  // namespace

std::shared_ptr<BitmapData> decodeImage(std::span<const std::uint8_t> bytes) {
    static const std::uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), pngSignature, 8) == 0) return decodePng(bytes);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return decodeJpeg(bytes);
    return nullptr;
}

}  // namespace rt
