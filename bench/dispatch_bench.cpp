// Pointer dispatch and hit testing through a 10-deep display list of 1,000 objects.
#include <benchmark/benchmark.h>

#include "support/Harness.h"

using namespace rt;

using testsupport::Harness;

namespace {
// Ten nested levels; each level holds 99 sibling boxes and the next level on top.
std::shared_ptr<Sprite> buildTree(Harness& h) {
    auto top = make<Sprite>();
    h.stage().addChild(top);
    auto level = top;
    int made = 1;
    for (int depth = 0; depth < 10; ++depth) {
        for (int i = 0; i < 99 && made < 1000; ++i, ++made)
            level->addChild(testsupport::box("b", (i % 10) * 80, (i / 10) * 60, 70, 50));
        auto next = make<Sprite>();
        next->setX(1);
        next->setY(1);
        level->addChild(next);
        level = next;
        ++made;
    }
    level->addChild(testsupport::box("target", 400, 300, 20, 20));
    level->addEventListener(ev::mouseDown, [](Event&) {});
    top->addEventListener(ev::mouseDown, [](Event&) {});
    return top;
}
}  // namespace

static void BM_PressThrough1000Objects(benchmark::State& state) {
    Harness h;
    auto tree = buildTree(h);
    for (auto _ : state) {
        h.player().pointerDown(415, 315);
        h.player().pointerUp(415, 315);
    }
}
BENCHMARK(BM_PressThrough1000Objects);

static void BM_HitTest1000Objects(benchmark::State& state) {
    Harness h;
    auto tree = buildTree(h);
    for (auto _ : state) benchmark::DoNotOptimize(h.player().hitTarget(415, 315));
}
BENCHMARK(BM_HitTest1000Objects);

// A point that misses every object: the search visits all 1,000.
static void BM_HitTestMissAll1000Objects(benchmark::State& state) {
    Harness h;
    auto tree = buildTree(h);
    for (auto _ : state) benchmark::DoNotOptimize(h.player().hitTarget(795, 595));
}
BENCHMARK(BM_HitTestMissAll1000Objects);
