// Snapping the pointer to the nearest vertex on a generated map of a million regions, as
// the drawing tools do on every click and pointer move, through the hit tester's grid.
//
//   ninja -C build SnapBench && build/bin/SnapBench

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "edit/CHitTester.h"
#include "edit/CSelection.h"
#include "edit/CUndoStack.h"
#include "edit/Snap.h"
#include "model/CMap.h"
#include "view/CMapView.h"

namespace {

constexpr int kRegions = 1'000'000;
// About 10 by 6 degrees around latitude 50, the size of a large country map.
constexpr double kWest = 15, kSouth = 47, kWidth = 10, kHeight = 6;

// Small objects of every kind, spread evenly, six points a line or ring.
std::unique_ptr<CMap> GenerateMap() {
    auto map = std::make_unique<CMap>();
    map->levels = {24, 22, 20, 18};
    std::mt19937 random(1);
    std::uniform_real_distribution<double> lon(kWest, kWest + kWidth), lat(kSouth, kSouth + kHeight);
    std::uniform_real_distribution<double> step(-0.004, 0.004);
    for (int i = 0; i < kRegions; ++i) {
        const int roll = i % 10;
        const uint16_t kind = roll < 2 ? KIND_POLYGON : roll < 6 ? KIND_POLYLINE : roll < 7 ? KIND_POINT : KIND_POI;
        CRgn& rgn = map->NewRegion(kind, kind == KIND_POLYGON ? 0x3c : kind == KIND_POLYLINE ? 0x06 : 0x2f01);
        const point_t start{lon(random), lat(random)};
        if (kind >= KIND_POLYLINE) {
            CRgnElement& e = rgn.elements.emplace_back();
            point_t p = start;
            for (int k = 0; k < 6; ++k) {
                e.points.push_back(p);
                p = {p.x + step(random), p.y + step(random)};
            }
        } else {
            rgn.origins.push_back({start, 0, 0, 0, false});
        }
        map->RefreshRegion(rgn);
    }
    map->UpdateAspect();
    return map;
}

void BM_SnapToVertex(benchmark::State& state) {
    static const std::unique_ptr<CMap> map = GenerateMap();
    CMapView view(*map);
    view.SetClientSize(1920, 1080);
    view.ZoomToFullMap();
    view.SetScaleFromMenu(static_cast<size_t>(state.range(0)));
    view.CenterOn({kWest + kWidth / 2, kSouth + kHeight / 2});
    CSelection selection;
    CUndoStack history(selection);
    CHitTester hits(*map, history);
    SnapToVertex(hits, view, 0, 0);  // builds the index
    std::mt19937 random(2);
    std::uniform_int_distribution<int> x(0, 1919), y(0, 1079);
    size_t snapped = 0;
    for (auto _ : state) {
        const auto p = SnapToVertex(hits, view, x(random), y(random));
        snapped += p ? 1 : 0;
        benchmark::DoNotOptimize(p);
    }
    state.counters["snap share"] = static_cast<double>(snapped) / static_cast<double>(state.iterations());
}
// At "50 m", "1 km" and "10 km" (the menu's scales 4, 12 and 18).
BENCHMARK(BM_SnapToVertex)->Arg(4)->Arg(12)->Arg(18)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
