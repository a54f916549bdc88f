// Hit testing on a generated map of a million regions.
//
//   ninja -C build HitTestBench && build/bin/HitTestBench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "edit/CHitIndex.h"
#include "edit/CHitTester.h"
#include "edit/CSelection.h"
#include "edit/CUndoStack.h"
#include "edit/HitTest.h"
#include "generator/SpreadMap.h"
#include "model/CMap.h"

namespace {

constexpr int kRegions = 1'000'000;
using A = SSpreadArea;

std::unique_ptr<CMap> GenerateMap() { return GenerateSpreadMap(kRegions, true); }

CMap& Map() {
    static const std::unique_ptr<CMap> map = GenerateMap();
    return *map;
}

// The view at "50 m" (1.25 metres a pixel).
SHitParams Params() {
    SHitParams params;
    const float ppdY = 3.1415927f / 180 * 6378137 / 1.25f;
    params.tolerance = 4 / (ppdY * Map().aspect);
    params.zooms = Map().zooms;
    params.scale = 1.25f;
    return params;
}

// Half the clicks anywhere, half on the first point of some region, so that both misses
// and hits are timed.
std::vector<point_t> Clicks() {
    std::mt19937 random(2);
    std::uniform_real_distribution<double> lon(A::kWest, A::kWest + A::kWidth), lat(A::kSouth, A::kSouth + A::kHeight);
    std::vector<point_t> clicks;
    for (int i = 0; i < 512; ++i) clicks.push_back({lon(random), lat(random)});
    int n = 0;
    for (const CRgnList& list : Map().rgns)
        list.ForEach([&](const CRgn& r) {
            if (n++ % 7919 != 0) return;
            clicks.push_back(r.Origins().empty() ? r.Elements()[0].points[0] : r.Origins()[0].point);
        });
    std::shuffle(clicks.begin(), clicks.end(), random);
    return clicks;
}

void BM_HitTest(benchmark::State& state) {
    CMap& map = Map();
    const SHitParams params = Params();
    const std::vector<point_t> clicks = Clicks();
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const CHitItem hit = HitTest(map, clicks[i++ % clicks.size()], params);
        hits += hit.IsEmpty() ? 0 : 1;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMillisecond);

// The same clicks as the program makes them: through the hit tester and its index.
void BM_IndexedHitTest(benchmark::State& state) {
    CMap& map = Map();
    const SHitParams params = Params();
    const std::vector<point_t> clicks = Clicks();
    CSelection selection;
    CUndoStack history(selection);
    CHitTester tester(map, history);
    tester.HitTest(clicks[0], params);  // builds the index
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const CHitItem hit = tester.HitTest(clicks[i++ % clicks.size()], params);
        hits += hit.IsEmpty() ? 0 : 1;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IndexedHitTest)->Unit(benchmark::kMicrosecond);

// What the first click after an edit pays.
void BM_BuildIndex(benchmark::State& state) {
    CMap& map = Map();
    for (auto _ : state) {
        CHitIndex index;
        index.Build(map);
        benchmark::DoNotOptimize(index);
    }
}
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
