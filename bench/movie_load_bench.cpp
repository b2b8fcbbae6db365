// Loading a page movie of 200 objects from bytes to its completion event.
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
    b.clip("card", timeline(2, {placement("box"), placement("label", "", 0, 30)}, {{1, {mv::action::Stop{}}}}));
    for (int i = 0; i < 200; ++i) {
        const char* sym = i % 4 == 0 ? "card" : i % 4 == 1 ? "btn" : i % 4 == 2 ? "label" : "bar";
        b.place(sym, "item" + std::to_string(i), (i % 20) * 40, (i / 20) * 55);
    }
    b.sound("click", wavBytes(200), "sound_btn");
    return b.bytes();
}
}  // namespace

static void BM_LoadPageOf200Objects(benchmark::State& state) {
    Harness h;
    auto bytes = pageOf200();
    for (auto _ : state) {
        auto loader = loadOnStage(h.stage(), bytes);
        benchmark::DoNotOptimize(loader->content());
        state.PauseTiming();
        h.stage().removeChild(loader.get());
        loader->unloadAndStop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadPageOf200Objects)->Unit(benchmark::kMillisecond);
