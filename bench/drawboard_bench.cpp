// A full drawing board: 200 shapes, 200 stickers and 1,000 pen strokes, all made with the pointer, shown in a
// 1024x768 window the way the desktop host shows it (the page's loader kept as a picture, as the shell keeps
// it; the frame renderer drawing what changed after every pointer event). Each timed step is one pointer
// event through to the finished picture: an eraser move that changes which objects it highlights and one that
// changes none, a pen move on the full board and on an empty one, a shape dragged in the pointer tool, and a
// frame in which nothing changed. The spread board holds the same kinds of objects laid at random over the
// whole sheet (strokes of 3 to 30 segments and widths 2 to 6, overlapping stickers, rectangles, circles and
// triangles): an eraser dragged over most of it and back, a tool picked on it, and one long stroke drawn on
// an empty board.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <ctime>
#include <memory>
#include <random>
#include <vector>

#include "FrameWindow.h"
#include "PenRun.h"
#include "drawing/BoardPage.h"
#include "rt/Loader.h"
#include "rt/Renderer.h"
#include "rt/Trace.h"

using namespace boardtest;

namespace {

// The window: every pointer event ends with the changed part of the picture drawn, as the host draws it.
using Window = FrameWindow;

// How the board is filled: not at all, the grid of short strokes with stickers and shapes over it, or the
// spread board with `strokes` strokes and `stickers` stickers.
struct Fill {
    enum Kind { Empty, Grid, Spread } kind = Empty;
    int strokes = 1000, stickers = 200;
};

struct Board {
    BoardPage b;
    Window window;
    rt::TraceCapture lines;  // the overlap test traces twice per object

    explicit Board(Fill fill) {
        b.start();
        b.loader->setCacheAsBitmap(true);
        if (fill.kind == Fill::Grid) grid();
        if (fill.kind == Fill::Spread) spread(fill.strokes, fill.stickers);
        b.h.player().pointerUp(0, 0);
        b.h.player().setRenderer([this] { window.draw(b.h.stage()); });
        window.draw(b.h.stage());
    }
    void grid() {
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
    // Five rounds, one a line width from 2 to 6 (set on the brush-size track): a fifth of the strokes at
    // random over the drawing area, each a walk of 3 to 30 segments of 2 to 7 units; a fifth of the stickers
    // dropped at random over the print area, overlapping; 40 shapes (rectangles, triangles and circles of 10
    // to 30 units).
    void spread(int strokes, int stickers) {
        std::mt19937 rng(40);
        auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
        auto whole = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        const double trackX[] = {0, 1.5, 5, 9, 13};  // the knob places that give widths 2 to 6
        const int figures[] = {0, 2, 3};             // square, triangle, circle
        for (int round = 0; round < 5; ++round) {
            b.tap(kBrushBtn);  // the brush, or its panel shown again
            b.tap(trackAt(trackX[round]));
            for (int i = 0; i < strokes / 5; ++i) {
                rt::Point at{uni(130, 670), uni(130, 470)};
                double a = uni(0, 6.28);
                std::vector<rt::Point> walk;
                for (int k = whole(3, 30); k > 0; --k) {
                    a += uni(-0.8, 0.8);
                    const double step = uni(2, 7);
                    at = {std::clamp(at.x + step * std::cos(a), 122.0, 678.0),
                          std::clamp(at.y + step * std::sin(a), 122.0, 478.0)};
                    walk.push_back(at);
                }
                const rt::Point from{walk.front().x - 1, walk.front().y};
                b.drag(from, walk);
            }
            for (int i = 0; i < stickers / 5; ++i) {
                const bool big = whole(0, 2) == 0;  // sticker12 is 60 by 60, sticker1 40 by 40
                const double half = big ? 30 : 20;
                b.drag(big ? kPhoto123 : kPhoto1,
                       {{uni(100 + half, 700 - half), uni(100 + half, 500 - half)}});
            }
            for (int i = 0; i < 40; ++i) {
                const rt::Point from{uni(150, 650), uni(150, 450)};
                const double size = uni(10, 30);
                const int figure = figures[whole(0, 2)];
                // A square is dragged corner to corner, the others from the centre out.
                const rt::Point to = figure == 0 ? rt::Point{from.x + size, from.y + uni(10, 30)}
                                                 : rt::Point{from.x + size / 2, from.y};
                b.drawFigure(figure, from, to);
            }
        }
    }
    // A press and a release on a tool button, each followed by its picture.
    void pick(rt::Point at) {
        b.h.player().pointerMove(at.x, at.y);
        b.h.player().pointerDown(at.x, at.y);
        window.draw(b.h.stage());
        b.h.player().pointerUp(at.x, at.y);
        window.draw(b.h.stage());
    }
    // One pointer move and the picture after it (the host draws once more after the events of a turn).
    void move(double x, double y) {
        b.h.player().pointerMove(x, y);
        window.draw(b.h.stage());
        if (lines.lines().size() > 4096) lines.clear();
    }
    double objects() const { return static_cast<double>(b.placed().size() + b.strokes().size()); }
};

// A filled board is made once for the benchmarks that use it in a row, and the last one made goes when
// another is asked for; an empty one is made for each run that needs it (one player at a time is the
// thread's current one).
Board& board(Fill fill) {
    static Board* kept = nullptr;
    static Fill keptFill;
    if (!kept || keptFill.kind != fill.kind || keptFill.strokes != fill.strokes ||
        keptFill.stickers != fill.stickers) {
        delete kept;
        kept = new Board(fill);
        keptFill = fill;
    }
    return *kept;
}

Board& fullBoard() {
    return board({Fill::Grid});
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
    Board empty({});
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
    Board empty({});
    atRest(state, empty);
}
BENCHMARK(BM_FrameAtRestOnAnEmptyBoard)->Unit(benchmark::kMicrosecond);

// --- the spread board -------------------------------------------------------------------------------

Fill spreadFill(const benchmark::State& state) {
    return {Fill::Spread, static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
}

// The eraser pressed at the print area's top left corner and its rectangle stretched in 100 moves over 55%
// of the print area (three quarters of its width and height), then shrunk back in 100 more, over and over.
// Calls `before` ahead of each move and `after` with the area its pictures drew.
template <class Before, class After>
void eraserSweep(benchmark::State& state, Board& f, Before before, After after) {
    f.b.click(kEraserBtn);
    const rt::Point from{101, 101};
    const double w = 600 * 0.7416, h = 400 * 0.7416;
    f.b.press(from);
    int i = 0;
    for (auto _ : state) {
        const int k = i++ % 200;
        const double t = (k < 100 ? k + 1 : 200 - k) / 100.0;
        before();
        const double area = f.window.area;
        f.window.drawn.clear();
        f.move(from.x + w * t, from.y + h * t);
        after(f.window.area - area);
    }
    // A rectangle shrunk to a point before the release erases nothing.
    f.move(from.x + 0.5, from.y + 0.5);
    f.b.h.player().pointerUp(from.x + 0.5, from.y + 0.5);
    state.counters["objects"] = f.objects();
}

void BM_EraserMoveOnASpreadBoard(benchmark::State& state) {
    Board& f = board(spreadFill(state));
    double drawn = 0;
    eraserSweep(
        state, f, [] {}, [&](double area) { drawn += area; });
    state.counters["pixels"] = benchmark::Counter(drawn, benchmark::Counter::kAvgIterations);
}
// The spread board, with four times the strokes and with four times the stickers; two whole sweeps.
void spreadBoards(benchmark::internal::Benchmark* b) {
    b->Args({1000, 200})
        ->Args({4000, 200})
        ->Args({1000, 800})
        ->Iterations(400)
        ->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_EraserMoveOnASpreadBoard)->Apply(spreadBoards);

// Beside it, the naive repaint of what each of those moves changed: the same rectangles drawn again by a
// renderer that keeps nothing, over the same objects (the page's own kept picture set aside, which would
// draw the whole page).
void BM_EraserMoveOnASpreadBoardNaiveRepaint(benchmark::State& state) {
    Board& f = board(spreadFill(state));
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768);
    const auto& page = *f.b.loader->content();
    std::vector<rt::PixelRect> rects;
    eraserSweep(
        state, f, [&] { state.PauseTiming(); },
        [&](double) {
            rects = f.window.drawn;
            state.ResumeTiming();
            rt::Renderer fresh;
            cairo_t* cr = cairo_create(scratch);
            for (const auto& r : rects) cairo_rectangle(cr, r.x, r.y, r.w, r.h);
            cairo_clip(cr);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_paint(cr);
            fresh.render(cr, page, f.window.fit);
            cairo_destroy(cr);
            cairo_surface_flush(scratch);
        });
    cairo_surface_destroy(scratch);
}
BENCHMARK(BM_EraserMoveOnASpreadBoardNaiveRepaint)->Apply(spreadBoards);

// A pen stroke drawn over the spread board, as the pen moves over the strokes, shapes and stickers there.
void BM_PenMoveOnTheSpreadBoard(benchmark::State& state) {
    penMoves(state, board({Fill::Spread}));
}
BENCHMARK(BM_PenMoveOnTheSpreadBoard)->Unit(benchmark::kMillisecond);

// A tool picked on the spread board: a press and a release on its button, each followed by its picture, the
// four tools in turn (brush, eraser, bucket, pointer).
void BM_ToolPickOnTheFullBoard(benchmark::State& state) {
    Board& f = board({Fill::Spread});
    const rt::Point tools[] = {kBrushBtn, kEraserBtn, kBucketBtn, kMouseBtn};
    int i = 0;
    for (auto _ : state) {
        f.pick(tools[i++ % 4]);
    }
}
BENCHMARK(BM_ToolPickOnTheFullBoard)->Iterations(40)->Unit(benchmark::kMillisecond);

// The first move of a stroke after the brush is picked on the spread board (the pointer tool picked before
// it): the press on the sheet untimed, its first move with the button held through to its picture.
void BM_FirstPenMoveAfterABrushPickOnTheFullBoard(benchmark::State& state) {
    Board& f = board({Fill::Spread});
    for (auto _ : state) {
        state.PauseTiming();
        f.pick(kMouseBtn);
        f.pick(kBrushBtn);
        f.b.h.player().pointerMove(400, 300);
        f.window.draw(f.b.h.stage());
        f.b.h.player().pointerDown(400, 300);
        f.window.draw(f.b.h.stage());
        state.ResumeTiming();
        f.move(404, 302);
        state.PauseTiming();
        f.b.h.player().pointerUp(404, 302);
        f.b.area()->removeChild(f.b.strokes().back().get());
        f.window.draw(f.b.h.stage());
        state.ResumeTiming();
    }
}
// Each timed move follows two untimed picks: a fixed count keeps the run short.
BENCHMARK(BM_FirstPenMoveAfterABrushPickOnTheFullBoard)->Iterations(20)->Unit(benchmark::kMillisecond);

// --- one long stroke ----------------------------------------------------------------------------------

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// One stroke of `moves` pen moves without lifting the pen: rows of 160 moves of 3 units, each followed by 10
// moves down of 3 units, to and fro over the drawing area. Each iteration draws the whole stroke and takes it
// away; the counters give the processor time a move of its first 200 moves and of its last 200 took.
void longStroke(benchmark::State& state, Board& f) {
    const int moves = static_cast<int>(state.range(0));
    f.b.click(kBrushBtn);
    f.b.h.player().pointerUp(kBrushBtn.x, kBrushBtn.y);
    double first = 0, last = 0;
    for (auto _ : state) {
        double x = 140, y = 140, dx = 3;
        f.b.h.player().pointerMove(x, y);
        f.b.h.player().pointerDown(x, y);
        f.window.draw(f.b.h.stage());
        for (int i = 0; i < moves; ++i) {
            if (i % 170 < 160) {
                x += dx;
            } else {
                y += 3;
                if (i % 170 == 169) dx = -dx;
            }
            const double t0 = threadCpuMs();
            f.move(x, y);
            const double spent = threadCpuMs() - t0;
            if (i < 200) first += spent;
            if (i >= moves - 200) last += spent;
        }
        f.b.h.player().pointerUp(x, y);
        state.PauseTiming();
        if (auto stroke = f.b.strokes().back()) f.b.area()->removeChild(stroke.get());
        f.window.draw(f.b.h.stage());
        state.ResumeTiming();
    }
    const double n = 200.0 * static_cast<double>(state.iterations());
    state.counters["first200_ms"] = first / n;
    state.counters["last200_ms"] = last / n;
    state.counters["ratio"] = first > 0 ? last / first : 0;
}

void BM_PenMoveOnALongStroke(benchmark::State& state) {
    Board empty({});
    longStroke(state, empty);
}
BENCHMARK(BM_PenMoveOnALongStroke)->Arg(1600)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_PenMoveOnALongStrokeOnTheFullBoard(benchmark::State& state) {
    longStroke(state, fullBoard());
}
BENCHMARK(BM_PenMoveOnALongStrokeOnTheFullBoard)->Arg(1600)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
