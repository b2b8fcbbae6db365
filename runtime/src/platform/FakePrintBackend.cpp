/*
 * Stands in for a printer by recording jobs in a log shared with whoever installed it. The log
 * also carries the script that sets the page size and whether each step succeeds. Starting opens a
 * job record; pages and sending then go to that record and fail without one. Pages are drawn
 * through Cairo into memory and kept as RGBA pixels.
 */
#include "rt/FakePrintBackend.h"

#include <cairo.h>

#include <cmath>

#include "rt/PrintJob.h"

namespace rt {
namespace {

struct CairoDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};

// One pixel per point, rounded up so a partial last pixel is kept: 595.2 gives 596.
int pixels(double points) {
    return points > 0 ? static_cast<int>(std::ceil(points)) : 0;
}

}  // namespace

Rgba FakePrintedPage::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    // Rows are packed without padding: at width 10, pixel (3, 2) begins at byte (2 * 10 + 3) * 4 =
    // 92.
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

FakePrintBackend::FakePrintBackend(std::shared_ptr<FakePrintLog> log) : log_(std::move(log)) {}

std::shared_ptr<FakePrintLog> FakePrintBackend::install(FakePrintScript script) {
    auto log = std::make_shared<FakePrintLog>();
    log->script = script;
    PrintJob::setBackendFactory([log] { return std::make_unique<FakePrintBackend>(log); });
    return log;
}

FakePrintJobRecord* FakePrintBackend::record() {
    // Found by index, which still holds when another backend adds jobs to the same log.
    return started_ ? &log_->jobs[index_] : nullptr;
}

bool FakePrintBackend::start() {
    index_ = log_->jobs.size();
    log_->jobs.emplace_back();
    // Set even when the script refuses the start, so the record stays reachable.
    started_ = true;
    log_->jobs.back().started = log_->script.startResult;
    return log_->script.startResult;
}

double FakePrintBackend::pageWidth() const {
    return log_->script.pageWidth;
}

double FakePrintBackend::pageHeight() const {
    return log_->script.pageHeight;
}

bool FakePrintBackend::addPage(const PagePainter& painter) {
    FakePrintJobRecord* job = record();
    if (!job || !painter || !log_->script.addResult) return false;
    FakePrintedPage page;
    page.width = pixels(pageWidth());
    page.height = pixels(pageHeight());
    std::unique_ptr<cairo_surface_t, CairoDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, page.width, page.height));
    {
        std::unique_ptr<cairo_t, CairoDeleter> cr(cairo_create(surface.get()));
        painter(cr.get(), pageWidth(), pageHeight());
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return false;
    }
    // Cairo may hold back drawing until a flush, so this comes before the pixels are read.
    cairo_surface_flush(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    page.rgba.resize(static_cast<std::size_t>(page.width) * page.height * 4);
    for (int y = 0; y < page.height; ++y) {
        // Cairo's rows lie stride bytes apart, which can be more than width * 4.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < page.width; ++x) {
            // Cairo keeps native-endian premultiplied ARGB; tests want straight RGBA.
            std::uint32_t argb = row[x];
            std::uint8_t a = argb >> 24;
            auto straight = [a](std::uint32_t c) {
                // Adding a / 2 rounds to nearest: c = 64 at a = 128 gives (16320 + 64) / 128 =
                // 128. Zero alpha would divide by zero.
                return static_cast<std::uint8_t>(a == 0 ? 0 : (c * 255 + a / 2) / a);
            };
            std::uint8_t* out = &page.rgba[(static_cast<std::size_t>(y) * page.width + x) * 4];
            out[0] = straight((argb >> 16) & 0xFF);
            out[1] = straight((argb >> 8) & 0xFF);
            out[2] = straight(argb & 0xFF);
            out[3] = a;
        }
    }
    job->pages.push_back(std::move(page));
    return true;
}

bool FakePrintBackend::send() {
    FakePrintJobRecord* job = record();
    if (!job) return false;
    job->sent = log_->script.sendResult;
    return log_->script.sendResult;
}

}  // namespace rt
