// The drawing boards' hot paths: one pixel-accurate overlap test, one eraser move over a page of placed
// objects, and a pen move on a page full of strokes through to the finished picture.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <random>

#include "PenRun.h"
#include "drawing/DrawingPage.h"
#include "drawing/HitTest2.h"
#include "rt/Renderer.h"
#include "rt/Stage.h"

using namespace rt;
using drawingtest::DrawingPage;
using textbook::BoardSettings;

namespace {

std::shared_ptr<Sprite> scribble(std::mt19937& rng, double x, double y, int segments, double step) {
    auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto s = make<Sprite>();
    s->setName("dmc");
    auto& g = s->graphics();
    g.lineStyle(5, static_cast<unsigned>(rng() & 0xFFFFFF));
    g.moveTo(x, y);
    double a = uni(0, 6.28);
    for (int i = 0; i < segments; ++i) {
        a += uni(-0.4, 0.4);
        x = std::clamp(x + step * std::cos(a), 210.0, 590.0);
        y = std::clamp(y + step * std::sin(a), 160.0, 440.0);
        g.lineTo(x, y);
    }
    return s;
}

}  // namespace

// A 200 by 200 square and a scribble that crosses it: the box overlap is the whole square.
static void BM_OverlapTest200x200(benchmark::State& state) {
    testsupport::Harness h;
    auto page = make<Sprite>();
    h.stage().addChild(page);
    auto square = testsupport::box("immage1", 100, 100, 200, 200, 0xFF0000);
    auto line = make<Sprite>();
    line->graphics().lineStyle(5, 0);
    line->graphics().moveTo(90, 310);
    for (int i = 1; i <= 40; ++i) line->graphics().lineTo(90 + i * 5.5, 310 - i * 5.5 + (i % 2) * 8);
    page->addChild(square);
    page->addChild(line);
    TraceCapture traces;  // each test writes two lines
    for (auto _ : state) {
        benchmark::DoNotOptimize(textbook::HitTest2::complexHitTestObject(*square, *line));
        if (traces.lines().size() > 4096) traces.clear();
    }
    state.counters["hit"] = textbook::HitTest2::complexHitTestObject(*square, *line);
}
BENCHMARK(BM_OverlapTest200x200)->Unit(benchmark::kMicrosecond);

// The eraser rectangle stretched over a quarter of a page that holds 200 placed objects (strokes of 20
// segments and stickers), the highlight pass over all of them included, through to the finished picture of a
// 1024x768 window (the page's loader kept as a picture, as the shell keeps it).
static void BM_EraserMoveOver200ObjectsToPicture(benchmark::State& state) {
    DrawingPage p;
    p.start(BoardSettings::ansNDraw());
    p.loader->setCacheAsBitmap(true);
    std::mt19937 rng(11);
    for (int i = 0; i < 200; ++i) {
        const double x = 210 + (i % 20) * 19, y = 160 + (i / 20) * 28;
        if (i % 2)
            p.page->addChild(scribble(rng, x, y, 20, 3));
        else
            p.page->addChild(testsupport::box("immage" + std::to_string(i), x, y, 16, 16, 0x3366CC));
    }
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768);
    FrameRenderer frames;
    const Matrix fit = Matrix::scaling(1024 / 800.0, 768 / 600.0);
    auto picture = [&] { benchmark::DoNotOptimize(frames.draw(s, p.h.stage(), fit).size()); };
    p.h.player().setRenderer(picture);
    picture();
    p.click(drawingtest::kEraserBtn);
    p.press({205, 155});
    TraceCapture traces;
    int i = 0;
    for (auto _ : state) {
        // Two ends in turn, so each move changes the rectangle and what it touches.
        p.h.player().pointerMove(i % 2 ? 420 : 380, i % 2 ? 320 : 280);
        picture();
        if (++i % 64 == 0) traces.clear();
    }
    p.h.player().pointerMove(206, 156);
    p.h.player().pointerUp(206, 156);
    p.h.player().setRenderer(nullptr);
    cairo_surface_destroy(s);
}
BENCHMARK(BM_EraserMoveOver200ObjectsToPicture)->Unit(benchmark::kMillisecond);

// A pointer move while drawing on a page that already holds 1,000 strokes of 100 segments, through to the
// picture the window shows (the page's loader kept as a picture, as the shell keeps it).
static void penMoveToPicture(benchmark::State& state, int width, int height, bool onlyChanged = false) {
    DrawingPage p;
    p.start(BoardSettings::ansNDraw());
    p.loader->setCacheAsBitmap(true);
    p.click(drawingtest::kBrushBtn);
    std::mt19937 rng(5);
    auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    for (int k = 0; k < 1000; ++k) {
        double x = uni(220, 580), y = uni(170, 430), a = uni(0, 6.28);
        p.h.player().pointerMove(x, y);
        p.h.player().pointerDown(x, y);
        for (int i = 0; i < 100; ++i) {
            a += uni(-0.4, 0.4);
            x = std::clamp(x + 3 * std::cos(a), 205.0, 595.0);
            y = std::clamp(y + 3 * std::sin(a), 155.0, 445.0);
            p.h.player().pointerMove(x, y);
        }
        p.h.player().pointerUp(x, y);
    }
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(s);
    Renderer r;
    FrameRenderer frames;  // or only the part of the window that changed, as the window draws
    const Matrix fit = Matrix::scaling(width / 800.0, height / 600.0);
    auto picture = [&] {
        if (onlyChanged) {
            benchmark::DoNotOptimize(frames.draw(s, p.h.stage(), fit).size());
            return;
        }
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        r.render(cr, p.h.stage(), fit);
        cairo_surface_flush(s);
    };
    // The run's strokes after its twentieth go again, so that the page holds as many at any run length.
    const std::size_t before = p.strokes().size();
    std::size_t made = 0;
    PenRun pen(p.h.player(), 400, 170, 430);
    pen.begin();
    picture();  // the first picture after the page is drawn, and the next keeps the settled strokes
    picture();
    // Moves before the timing, so that neither the first pictures nor the allocator's first large blocks
    // weigh on a short run.
    for (int i = 0; i < 200; ++i) {
        pen.move();
        picture();
    }
    for (auto _ : state) {
        const bool next = pen.move();
        picture();
        if (next && ++made > 20) p.page->removeChild(p.strokes()[before].get());
    }
    pen.end();
    state.counters["strokes"] = static_cast<double>(p.strokes().size());
    state.counters["kept"] = onlyChanged ? frames.stats().keptChildren : r.stats().keptChildren;
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

static void BM_PenMoveOn1000Strokes800x600(benchmark::State& state) {
    penMoveToPicture(state, 800, 600);
}
BENCHMARK(BM_PenMoveOn1000Strokes800x600)->Unit(benchmark::kMillisecond);

static void BM_PenMoveOn1000StrokesFullHd(benchmark::State& state) {
    penMoveToPicture(state, 1920, 1080);
}
BENCHMARK(BM_PenMoveOn1000StrokesFullHd)->Unit(benchmark::kMillisecond);

static void BM_PenMoveOn1000StrokesFullHdOnlyChanged(benchmark::State& state) {
    penMoveToPicture(state, 1920, 1080, true);
}
BENCHMARK(BM_PenMoveOn1000StrokesFullHdOnlyChanged)->Unit(benchmark::kMillisecond);
