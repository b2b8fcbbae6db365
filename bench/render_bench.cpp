// Rendering a textbook page: 200 vector shapes, 10 bitmaps and 20 text fields with borders, at stage size
// and stretched to a full HD screen.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstring>
#include <random>
#include <vector>

#include "rt/Bitmap.h"
#include "rt/Renderer.h"
#include "rt/TextField.h"
#include "support/Harness.h"

using namespace rt;
using testsupport::Harness;

namespace {
// The generator starts from the same seed on each call, so every benchmark in one build measures
// the same page. Draws are taken in sequence: adding, removing or reordering one changes every
// shape, colour and bitmap after it, and makes earlier timings incomparable.
void buildPage(Stage& stage) {
    std::mt19937 rng(7);
    auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto colour = [&] { return static_cast<unsigned>(rng() & 0xFFFFFF); };
    auto page = make<Sprite>();
    page->graphics().beginFill(0xF5EEDC);
    page->graphics().drawRect(0, 0, 800, 600);
    stage.addChild(page);
    for (int i = 0; i < 200; ++i) {
        auto s = make<Shape>();
        auto& g = s->graphics();
        double w = uni(10, 90), h = uni(10, 90);
        // Outlines go to 50 of the 200 shapes and 0.6 alpha to 40; both meet where i % 20 is 15,
        // such as shape 15.
        if (i % 4 == 3) g.lineStyle(uni(1, 4), colour());
        g.beginFill(colour(), i % 5 == 0 ? 0.6 : 1.0);
        switch (i % 3) {
            case 0:
                g.drawRect(0, 0, w, h);
                break;
            case 1:
                // The width serves as the diameter, so the circle starts at its own origin like
                // the rectangles; h is drawn from the generator but not used here.
                g.drawCircle(w / 2, w / 2, w / 2);
                break;
            default:
                g.drawRoundRect(0, 0, w, h, 12, 12);
                break;
        }
        g.endFill();
        // A shape may hang over the page's edge: x near 740 with a width near 90 reaches about 830
        // on the 800-wide page.
        s->setX(uni(0, 740));
        s->setY(uni(0, 540));
        page->addChild(s);
    }
    for (int i = 0; i < 10; ++i) {
        auto data = BitmapData::create(96, 72, false, 0xFF000000 | colour());
        data->fillRect({10, 10, 40, 30}, 0xFF000000 | colour());
        auto b = make<Bitmap>(data, i % 2 == 0);
        // Two rows of five, relying on integer division: i = 7 lands at x = 40 + 2 * 150 = 340, y
        // = 60 + 260 = 320.
        b->setX(40 + (i % 5) * 150);
        b->setY(60 + (i / 5) * 260);
        if (i % 2 == 0) b->setScaleX(1.25);
        page->addChild(b);
    }
    for (int i = 0; i < 20; ++i) {
        auto field = make<TextField>();
        field->setSize(160, 28);
        field->setBorder(true);
        field->setBackground(true);
        field->setText(i % 2 ? "第" + std::to_string(i) + "課 朗讀課文" : "Lesson " + std::to_string(i) + ": read aloud");
        field->setX(20 + (i % 4) * 190);
        field->setY(30 + (i / 4) * 110);
        page->addChild(field);
    }
}

// Page, surface and renderer are made once before the loop, so their setup is not timed; the white
// repaint is.
void renderInto(benchmark::State& state, int w, int h) {
    Harness harness;
    buildPage(harness.stage());
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    Renderer r;
    // Full HD gives 2.4 across and 1.8 down, so the page is stretched unevenly. The double
    // literals matter: integer division would turn 2.4 into 2.
    Matrix fit = Matrix::scaling(w / 800.0, h / 600.0);
    for (auto _ : state) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        r.render(cr, harness.stage(), fit);
        // Cairo requires a flush before the pixels are read directly.
        cairo_surface_flush(s);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(s));
    }
    state.counters["layers"] = r.stats().layers;
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}
}  // namespace

static void BM_RenderPage800x600(benchmark::State& state) {
    renderInto(state, 800, 600);
}
BENCHMARK(BM_RenderPage800x600)->Unit(benchmark::kMillisecond);

static void BM_RenderPageFullHd(benchmark::State& state) {
    renderInto(state, 1920, 1080);
}
BENCHMARK(BM_RenderPageFullHd)->Unit(benchmark::kMillisecond);

static void BM_RenderPageToImage(benchmark::State& state) {
    Harness harness;
    buildPage(harness.stage());
    for (auto _ : state) benchmark::DoNotOptimize(renderToImage(harness.stage(), 800, 600));
}
BENCHMARK(BM_RenderPageToImage)->Unit(benchmark::kMillisecond);

// A pen-sized change: a 20x20 pixel patch moves by a pixel every frame on the dense page at 1920x1080.
// Side by side: the whole frame drawn and copied twice on its way to the window (as every changed frame
// was), and only the changed region drawn.
namespace {
// Both variants share this setup, so their times differ only by the branch taken in the loop.
void penSizedChange(benchmark::State& state, bool onlyChanged) {
    Harness harness;
    buildPage(harness.stage());
    const int w = 1920, h = 1080;
    const Matrix fit = Matrix::scaling(w / 800.0, h / 600.0);
    auto nib = make<Shape>();
    nib->graphics().beginFill(0x202020);
    // The size is in stage units: 20 * 800 / 1920 is about 8.33, which fit scales back to 20
    // pixels.
    nib->graphics().drawRect(0, 0, 20 * 800.0 / w, 20 * 600.0 / h);
    harness.stage().addChild(nib);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    std::vector<unsigned char> texture(std::size_t(cairo_image_surface_get_stride(s)) * h), window(texture.size());
    FrameRenderer frames;
    Renderer whole;
    // The first full picture is drawn outside the timing.
    frames.draw(s, harness.stage(), fit);
    int step = 0;
    for (auto _ : state) {
        nib->setX(300 + (step % 100) * 800.0 / w);
        // The step advances here, after x has used it, so both coordinates belong to one step. x
        // jumps back after 100 frames and y after 7.
        nib->setY(300 + (step++ % 7) * 600.0 / h);
        if (onlyChanged) {
            benchmark::DoNotOptimize(frames.draw(s, harness.stage(), fit).size());
        } else {
            cairo_t* cr = cairo_create(s);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_paint(cr);
            whole.render(cr, harness.stage(), fit);
            cairo_destroy(cr);
            cairo_surface_flush(s);
            std::memcpy(texture.data(), cairo_image_surface_get_data(s), texture.size());
            std::memcpy(window.data(), texture.data(), window.size());
            benchmark::DoNotOptimize(window.data());
        }
    }
    cairo_surface_destroy(s);
}
}  // namespace

static void BM_PenSizedChangeFullHd_WholeFrame(benchmark::State& state) {
    penSizedChange(state, false);
}
BENCHMARK(BM_PenSizedChangeFullHd_WholeFrame)->Unit(benchmark::kMillisecond);

static void BM_PenSizedChangeFullHd_OnlyChanged(benchmark::State& state) {
    penSizedChange(state, true);
}
BENCHMARK(BM_PenSizedChangeFullHd_OnlyChanged)->Unit(benchmark::kMillisecond);
