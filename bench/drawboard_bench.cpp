// A full drawing board: 200 shapes, 200 stickers and 1,000 pen strokes, all made with the pointer, shown in a
// 1024x768 window the way the desktop host shows it (the page's loader kept as a picture, as the shell keeps
// it; the frame renderer drawing what changed after every pointer event). Each timed step is one pointer move
// through to the finished picture: an eraser move that changes which objects it highlights and one that
// changes none, a pen move on the full board and on an empty one, a shape dragged in the pointer tool, and a
// frame in which nothing changed.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>

#include "FrameWindow.h"
#include "PenRun.h"
#include "drawing/BoardPage.h"
#include "rt/Renderer.h"
#include "rt/Trace.h"

using namespace boardtest;

namespace {

// The window: every pointer event ends with the changed part of the picture drawn, as the host draws it.
using Window = FrameWindow;

struct Board {
    BoardPage b;
    Window window;
    rt::TraceCapture lines;  // the overlap test traces twice per object

    explicit Board(bool full) {
        b.start();
        b.loader->setCacheAsBitmap(true);
        if (full) fill();
        b.h.player().pointerUp(0, 0);
        b.h.player().setRenderer([this] { window.draw(b.h.stage()); });
        window.draw(b.h.stage());
    }
    void fill() {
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
    }
    // One pointer move and the picture after it (the host draws once more after the events of a turn).
    void move(double x, double y) {
        b.h.player().pointerMove(x, y);
        window.draw(b.h.stage());
        if (lines.lines().size() > 4096) lines.clear();
    }
    double objects() const { return static_cast<double>(b.placed().size() + b.strokes().size()); }
};

// The full board is made once for every benchmark that uses it; an empty one for each run that needs it
// (one player at a time is the thread's current one).
Board& fullBoard() {
    static auto* full = new Board(true);
    return *full;
}

// The eraser's rectangle from (150, 150): to one of two corners in turn. Over the strokes, each move takes
// some objects in or out of the rectangle, which changes their highlight; over the lower right of the board,
// where nothing lies, none.
void eraserMoves(benchmark::State& state, bool highlightChanges) {
    Board& f = fullBoard();
    f.b.click(kEraserBtn);
    const rt::Point from = highlightChanges ? rt::Point{150, 150} : rt::Point{700, 480};
    const double near = highlightChanges ? 60 : 10, far = highlightChanges ? 90 : 14;
    f.b.press(from);
    int i = 0;
    for (auto _ : state) {
        const double d = (i++ % 2) ? near : far;
        f.move(from.x + d, from.y + d);
    }
    int faded = 0;
    for (const auto& c : f.b.area()->children()) faded += c->alpha() < 1;
    state.counters["highlighted"] = faded;
    // A rectangle shrunk to a point before the release erases next to nothing.
    f.move(from.x + 1, from.y + 1);
    f.b.h.player().pointerUp(from.x + 1, from.y + 1);
    state.counters["objects"] = f.objects();
}

void BM_EraserMoveChangingHighlights(benchmark::State& state) {
    eraserMoves(state, true);
}
BENCHMARK(BM_EraserMoveChangingHighlights)->Unit(benchmark::kMillisecond);

void BM_EraserMoveChangingNoHighlight(benchmark::State& state) {
    eraserMoves(state, false);
}
BENCHMARK(BM_EraserMoveChangingNoHighlight)->Unit(benchmark::kMillisecond);

// A pen stroke drawn on the board; the run's strokes after its twentieth go again, so that the board holds
// as many at any run length.
void penMoves(benchmark::State& state, Board& f) {
    const std::size_t before = f.b.strokes().size();
    std::size_t made = 0;
    f.b.click(kBrushBtn);
    f.b.h.player().pointerUp(kBrushBtn.x, kBrushBtn.y);
    PenRun pen(f.b.h.player(), 300, 140, 440);
    pen.begin();
    for (auto _ : state) {
        const bool next = pen.move();
        f.window.draw(f.b.h.stage());
        if (next && ++made > 20) f.b.area()->removeChild(f.b.strokes()[before].get());
    }
    pen.end();
    state.counters["objects"] = f.objects();
    state.counters["strokes"] = static_cast<double>(f.b.strokes().size());
}

void BM_PenMoveOnTheFullBoard(benchmark::State& state) {
    penMoves(state, fullBoard());
}
BENCHMARK(BM_PenMoveOnTheFullBoard)->Unit(benchmark::kMillisecond);

void BM_PenMoveOnAnEmptyBoard(benchmark::State& state) {
    Board empty(false);
    penMoves(state, empty);
}
BENCHMARK(BM_PenMoveOnAnEmptyBoard)->Unit(benchmark::kMillisecond);

void BM_ShapeDragMove(benchmark::State& state) {
    Board& f = fullBoard();
    f.b.click(kMouseBtn);
    // The topmost object: the last shape made (a star), or the one the last run dragged. Its position is the
    // page position of its start point, at its centre.
    auto shape = f.b.placed().back();
    f.b.press({shape->x() + 1, shape->y() + 1});
    int i = 0;
    for (auto _ : state) {
        const double d = (i++ % 2) ? 10 : 30;
        f.move(400 + d, 300 + d);
    }
    state.counters["dragging"] = f.b.h.player().dragTarget() == shape.get() ? 1 : 0;
    f.b.h.player().pointerUp(400, 300);
}
BENCHMARK(BM_ShapeDragMove)->Unit(benchmark::kMillisecond);

// A frame of a board at rest: the frame tick (timelines, enter-frame, timers) and the picture, nothing having
// changed since the last one.
void atRest(benchmark::State& state, Board& f) {
    for (auto _ : state) f.b.h.ticks(1);
    state.counters["objects"] = f.objects();
}

void BM_FrameAtRestOnTheFullBoard(benchmark::State& state) {
    atRest(state, fullBoard());
}
BENCHMARK(BM_FrameAtRestOnTheFullBoard)->Unit(benchmark::kMicrosecond);

void BM_FrameAtRestOnAnEmptyBoard(benchmark::State& state) {
    Board empty(false);
    atRest(state, empty);
}
BENCHMARK(BM_FrameAtRestOnAnEmptyBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
