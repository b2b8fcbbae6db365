// A full drawing board: 200 shapes, 200 stickers and 1,000 pen strokes, all made with the pointer. Timed:
// one pointer move of an eraser gesture (the rectangle redrawn and every placed object run through the
// pixel-accurate overlap test) and one pointer move of a shape being dragged in the pointer tool.
#include <benchmark/benchmark.h>

#include <memory>

#include "drawing/BoardPage.h"
#include "rt/Trace.h"

using namespace boardtest;

namespace {

struct FullBoard {
    BoardPage b;
    FullBoard() {
        b.start();
        // 1,000 short strokes over the drawing area, 40 by 25.
        b.tap(kBrushBtn);
        for (int i = 0; i < 1000; ++i) {
            const double x = 130 + (i % 40) * 13.5, y = 130 + (i / 40) * 14.0;
            b.drag({x, y}, {{x + 4, y + 3}, {x + 8, y + 1}, {x + 10, y + 6}});
        }
        // 200 stickers dropped over the print area, 20 by 10.
        for (int i = 0; i < 200; ++i) b.drag(kPhoto1, {{130 + (i % 20) * 28.0, 130 + (i / 20) * 34.0}});
        // 200 shapes of the five figures over them, 20 by 10.
        for (int i = 0; i < 200; ++i) {
            const double x = 145 + (i % 20) * 27.0, y = 145 + (i / 20) * 33.0;
            if (i % 40 == 0)
                b.drawFigure(i / 40, {x, y}, {x + 9, y + 9});
            else
                b.drag({x, y}, {{x + 9, y + 9}});
        }
        b.h.player().pointerUp(0, 0);
    }
};

FullBoard& board() {
    static auto* full = new FullBoard();
    return *full;
}

void BM_EraserMove(benchmark::State& state) {
    FullBoard& f = board();
    rt::TraceCapture lines;  // the overlap test traces twice per object
    f.b.click(kEraserBtn);
    f.b.press({300, 250});
    int i = 0;
    for (auto _ : state) {
        const double d = (i++ % 2) ? 40 : 70;
        f.b.h.player().pointerMove(300 + d, 250 + d);
        lines.clear();
    }
    f.b.h.player().pointerMove(301, 251);
    f.b.h.player().pointerUp(301, 251);  // the rectangle was tiny: little is erased
    state.counters["placed objects"] = static_cast<double>(f.b.placed().size() + f.b.strokes().size());
}
BENCHMARK(BM_EraserMove)->Unit(benchmark::kMillisecond);

void BM_ShapeDragMove(benchmark::State& state) {
    FullBoard& f = board();
    rt::TraceCapture lines;
    f.b.click(kMouseBtn);
    // The topmost object: the last shape made (a star), or the one the last run dragged. Its position is the
    // page position of its start point, at its centre.
    auto shape = f.b.placed().back();
    f.b.press({shape->x() + 1, shape->y() + 1});
    int i = 0;
    for (auto _ : state) {
        const double d = (i++ % 2) ? 10 : 30;
        f.b.h.player().pointerMove(400 + d, 300 + d);
        lines.clear();
    }
    state.counters["dragging"] = f.b.h.player().dragTarget() == shape.get() ? 1 : 0;
    f.b.h.player().pointerUp(400, 300);
}
BENCHMARK(BM_ShapeDragMove)->Unit(benchmark::kMillisecond);

}  // namespace
