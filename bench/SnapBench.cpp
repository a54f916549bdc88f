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
#include "generator/SpreadMap.h"
#include "model/CMap.h"
#include "view/CMapView.h"

namespace {

constexpr int kRegions = 1'000'000;
using A = SSpreadArea;

std::unique_ptr<CMap> GenerateMap() { return GenerateSpreadMap(kRegions, false); }

void BM_SnapToVertex(benchmark::State& state) {
    static const std::unique_ptr<CMap> map = GenerateMap();
    CMapView view(*map);
    view.SetClientSize(1920, 1080);
    view.ZoomToFullMap();
    view.SetScaleFromMenu(static_cast<size_t>(state.range(0)));
    view.CenterOn({A::kWest + A::kWidth / 2, A::kSouth + A::kHeight / 2});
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
