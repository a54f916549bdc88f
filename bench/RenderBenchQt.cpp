// Render pass over generated maps at full extent into a 1920 x 1080 back buffer,
// with the window's renderer and Qt canvas.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "model/CMap.h"
#include "model/MapChecks.h"
#include "qt/CQtCanvas.h"
#include "qt/CQtCanvasBands.h"
#include "qt/CQtMeasureSession.h"
#include "qt/CQtStyles.h"
#include "view/CMapRenderer.h"
#include "view/CMapView.h"
#include "view/RenderThreads.h"

namespace {

constexpr uint16_t kPolygonTypes[] = {0x01, 0x0d, 0x17, 0x3c, 0x4c, 0x50, 0x51, 0x0a};
constexpr uint16_t kPolylineTypes[] = {0x01, 0x02, 0x04, 0x06, 0x06, 0x06, 0x14, 0x18, 0x1f, 0x20, 0x16};
constexpr uint16_t kPoiTypes[] = {0x2a01, 0x2f01, 0x2c05, 0x3002, 0x6401, 0x4c00, 0x2b01};

// A town-like map of about the given number of points over one degree at latitude 50:
// a fifth of the points in area rings, most in lines, the rest points of interest.
void Generate(CMap& map, std::size_t points) {
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> unit(0, 1);
    const float x0 = 19, y0 = 49.5f, side = 1;
    std::size_t made = 0;
    uint32_t ordinal = 0;
    auto name = [&](const char* base) { return std::string(base) + " " + std::to_string(ordinal); };
    while (made < points) {
        const float r = unit(rng);
        if (r < 0.2f) {
            CRgn& rgn = map.NewRegion(KIND_POLYGON, kPolygonTypes[rng() % std::size(kPolygonTypes)]);
            const float cx = x0 + side * unit(rng), cy = y0 + side * unit(rng);
            const float radius = 0.002f + 0.02f * unit(rng) * unit(rng);
            const int n = 20 + static_cast<int>(rng() % 80);
            CRgnElement e;
            for (int i = 0; i < n; ++i) {
                const float a = 6.2831853f * i / n;
                const float k = radius * (0.8f + 0.4f * unit(rng));
                e.points.push_back({cx + k * std::cos(a) * 1.55f, cy + k * std::sin(a)});
            }
            rgn.Elements().push_back(std::move(e));
            if (rng() % 8 == 0) rgn.label = name("Area");
            made += n;
        } else if (r < 0.97f) {
            CRgn& rgn = map.NewRegion(KIND_POLYLINE, kPolylineTypes[rng() % std::size(kPolylineTypes)]);
            float x = x0 + side * unit(rng), y = y0 + side * unit(rng);
            float heading = 6.2831853f * unit(rng);
            const int n = 10 + static_cast<int>(rng() % 150);
            CRgnElement e;
            for (int i = 0; i < n; ++i) {
                e.points.push_back({x, y});
                heading += 0.3f * (unit(rng) - 0.5f);
                x += 0.0004f * std::cos(heading) * 1.55f;
                y += 0.0004f * std::sin(heading);
            }
            rgn.Elements().push_back(std::move(e));
            if (rng() % 6 == 0) rgn.label = name("Street");
            made += n;
        } else {
            CRgn& rgn = map.NewRegion(KIND_POI, kPoiTypes[rng() % std::size(kPoiTypes)]);
            CRgnOrigin o;
            o.point = {x0 + side * unit(rng), y0 + side * unit(rng)};
            rgn.Origins().push_back(o);
            rgn.label = name("Place");
            made += 1;
        }
        ++ordinal;
    }
    RunMapChecks(map);
}

struct SFixture {
    CQtStyles styles;
    CQtMeasureSession measure{styles};
};

SFixture* g_fixture = nullptr;

void RenderFullExtent(benchmark::State& state) {
    const auto points = static_cast<std::size_t>(state.range(0));
    const bool transparent = state.range(1) != 0;
    const bool labels = state.range(2) != 0;
    const int threads = static_cast<int>(state.range(3));
    CMap map;
    Generate(map, points);
    CMapView view(map);
    view.SetClientSize(1920, 1080);
    view.ZoomToFullMap();
    QImage buffer(1920, 1080, QImage::Format_RGB32);
    const std::atomic<bool> stop{false};
    CMapRenderer renderer(map, view, stop);
    for (auto _ : state) {
        CQtCanvas canvas(buffer, g_fixture->styles);
        CQtCanvasBands bands(buffer, g_fixture->styles, threads);
        renderer.Render(canvas, {labels, transparent}, threads > 1 ? &bands : nullptr);
    }
    std::size_t total = 0;
    for (const CRgnList& list : map.rgns)
        list.ForEach([&](const CRgn& r) {
            for (const CRgnElement& e : r.Elements()) total += e.points.size();
            total += r.Origins().size();
        });
    state.counters["points"] = static_cast<double>(total);
    state.SetLabel(std::string(transparent ? "transparent polygons" : "opaque polygons") +
                   (labels ? ", labels" : ", no labels"));
}

// Threads: one, and the window's (the cores taskset leaves, at most 8).
void RenderArgs(benchmark::internal::Benchmark* b) {
    const auto cores = static_cast<int64_t>(RenderThreadCount());
    for (const int64_t points : {100000, 1000000})
        for (const auto& [transparent, labels] : {std::pair{1, 1}, std::pair{0, 1}, std::pair{1, 0}})
            for (const int64_t threads : {int64_t{1}, cores})
                if (threads == 1 || cores > 1) b->Args({points, transparent, labels, threads});
}

BENCHMARK(RenderFullExtent)
    ->ArgNames({"points", "transparent", "labels", "threads"})
    ->Apply(RenderArgs)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    {
        SFixture fixture;
        g_fixture = &fixture;
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        g_fixture = nullptr;
    }
    return 0;
}
