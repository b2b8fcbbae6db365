// Loading page movies from bytes to their completion event: 200 objects of every kind, and 100 to 10,000 shapes.
#include <benchmark/benchmark.h>

#include "rt/Loader.h"
#include "support/Harness.h"
#include "support/MovieBuilder.h"

using namespace testsupport;

namespace {
std::vector<std::uint8_t> pageOf200() {
    MovieBuilder b;
    b.rect("box", 40, 30, 0x3366CC).rect("bar", 200, 8, 0x993333);
    mv::TextSymbol label;
    label.text = "第一課 Lesson";
    label.width = 120;
    label.height = 24;
    b.text("label", label);
    b.button("btn", "box");
    b.clip("card",
           timeline(2, {placement("box"), placement("label", "", 0, 30)}, {{1, {mv::action::Stop{}}}}));
    for (int i = 0; i < 200; ++i) {
        const char* sym = i % 4 == 0 ? "card" : i % 4 == 1 ? "btn" : i % 4 == 2 ? "label" : "bar";
        b.place(sym, "item" + std::to_string(i), (i % 20) * 40, (i / 20) * 55);
    }
    b.sound("click", wavBytes(200), "sound_btn");
    return b.bytes();
}

// A page movie of n shapes on the main timeline, as an author's drawing of many strokes becomes.
std::vector<std::uint8_t> pageOfShapes(int n) {
    MovieBuilder b;
    b.rect("dot", 6, 6, 0x336699).rect("dash", 12, 3, 0x993333);
    for (int i = 0; i < n; ++i) b.place(i % 2 ? "dot" : "dash", "", (i % 100) * 8, (i / 100) % 75 * 8);
    return b.bytes();
}

// Loads the movie onto the stage once per iteration; the unload is not timed.
void loadRepeatedly(benchmark::State& state, const std::vector<std::uint8_t>& bytes) {
    Harness h;
    for (auto _ : state) {
        auto loader = loadOnStage(h.stage(), bytes);
        benchmark::DoNotOptimize(loader->content());
        state.PauseTiming();
        h.stage().removeChild(loader.get());
        loader->unloadAndStop();
        loader.reset();
        state.ResumeTiming();
    }
}
}  // namespace

static void BM_LoadPageOf200Objects(benchmark::State& state) {
    loadRepeatedly(state, pageOf200());
}
BENCHMARK(BM_LoadPageOf200Objects)->Unit(benchmark::kMillisecond);

// The time per object should stay flat from 100 to 10,000 objects.
static void BM_LoadShapes(benchmark::State& state) {
    loadRepeatedly(state, pageOfShapes(static_cast<int>(state.range(0))));
    state.counters["us_per_object"] =
        benchmark::Counter(static_cast<double>(state.range(0)) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadShapes)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
