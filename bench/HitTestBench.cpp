// Hit testing on a generated map of a million regions.
//
//   ninja -C build HitTestBench && build/bin/HitTestBench

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "edit/CHitIndex.h"
#include "edit/HitTest.h"
#include "model/CMap.h"

namespace {

constexpr int kRegions = 1'000'000;
// About 10 by 6 degrees around latitude 50, the size of a large country map.
constexpr float kWest = 15, kSouth = 47, kWidth = 10, kHeight = 6;

// Small objects of every kind, spread evenly: 20% polygons, 40% polylines, 10% points,
// 30% points of interest, a few levels, derived values as after a load.
std::unique_ptr<CMap> GenerateMap() {
    auto map = std::make_unique<CMap>();
    map->levels = {24, 22, 20, 18};
    map->zooms = {0, 1, 2, 3};
    std::mt19937 random(1);
    std::uniform_real_distribution<float> lon(kWest, kWest + kWidth), lat(kSouth, kSouth + kHeight);
    std::uniform_real_distribution<float> step(-0.004f, 0.004f);
    for (int i = 0; i < kRegions; ++i) {
        const int roll = i % 10;
        const uint16_t kind = roll < 2 ? KIND_POLYGON : roll < 6 ? KIND_POLYLINE : roll < 7 ? KIND_POINT : KIND_POI;
        CRgn& rgn = map->NewRegion(kind, kind == KIND_POLYGON ? 0x3c : kind == KIND_POLYLINE ? 0x06 : 0x2f01);
        const point_t start{lon(random), lat(random)};
        if (kind >= KIND_POLYLINE) {
            CRgnElement& e = rgn.elements.emplace_back();
            e.level = static_cast<uint32_t>(random() % 3);
            point_t p = start;
            for (int k = 0; k < 6; ++k) {
                e.points.push_back(p);
                p = {p.x + step(random), p.y + step(random)};
            }
        } else {
            rgn.origins.push_back({start, static_cast<uint32_t>(random() % 3), 0, 0, false});
        }
        map->RefreshRegion(rgn);
    }
    map->UpdateAspect();
    return map;
}

CMap& Map() {
    static const std::unique_ptr<CMap> map = GenerateMap();
    return *map;
}

// The view at 20 m a pixel (0.5 metres per pixel ... 1.25 = "50 m"), where every level is shown.
SHitParams Params() {
    SHitParams params;
    const float ppdY = 3.1415927f / 180 * 6378137 / 1.25f;
    params.tolerance = 4 / (ppdY * Map().aspect);
    params.zooms = Map().zooms;
    params.scale = 1.25f;
    return params;
}

std::vector<point_t> Clicks() {
    std::mt19937 random(2);
    std::uniform_real_distribution<float> lon(kWest, kWest + kWidth), lat(kSouth, kSouth + kHeight);
    std::vector<point_t> clicks(1024);
    for (point_t& p : clicks) p = {lon(random), lat(random)};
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

// The same clicks through the index the program uses.
void BM_IndexedHitTest(benchmark::State& state) {
    CMap& map = Map();
    const SHitParams params = Params();
    const std::vector<point_t> clicks = Clicks();
    CHitIndex index;
    index.Build(map);
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const CHitItem hit = index.HitTest(map, clicks[i++ % clicks.size()], params);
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
