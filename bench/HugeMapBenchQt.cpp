// A country-sized map of about 1 GB: load with checks, the first render (which builds
// the simplified point lists), full-extent and zoomed-in renders into a 1920 x 1080
// back buffer, and memory (peak while loading, the loaded map, the simplified lists).
//
//   HugeMapBenchQt [--map=PATH] [--size=1G] [benchmark flags]
//
// Without --map the map is generated (bench/generator) into a temporary folder and
// removed at the end; with it an existing generated map is reused, which spares the
// machine a second gigabyte. Renders use the cores taskset leaves (at most 8) and one.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/RegisterFormats.h"
#include "generator/CMapGenerator.h"
#include "io/CFileFormat.h"
#include "model/CMap.h"
#include "qt/CQtCanvas.h"
#include "qt/CQtCanvasBands.h"
#include "qt/CQtMeasureSession.h"
#include "qt/CQtStyles.h"
#include "view/CElementDetailStats.h"
#include "view/CMapRenderer.h"
#include "view/CMapView.h"
#include "view/RenderThreads.h"

namespace {

uint64_t StatusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(key);
    while (std::getline(status, line))
        if (line.compare(0, length, key) == 0) return std::strtoull(line.c_str() + length, nullptr, 10);
    return 0;
}

struct SFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The benchmark's map: loaded once with checks, with the time and memory that took.
struct SHugeMap {
    CMap map;
    std::string path;
    std::filesystem::path generatedDir;  // removed at the end when the map was generated here
    double fileBytes = 0;
    double loadSeconds = 0;
    double peakBytes = 0;    // resident peak during the load, the mapped file included
    double loadedBytes = 0;  // resident after the load, the file unmapped
    ~SHugeMap() {
        if (!generatedDir.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(generatedDir, ignored);
        }
    }
};

struct SFixture {
    CQtStyles styles;
    CQtMeasureSession measure{styles};
};

SFixture* g_fixture = nullptr;
SHugeMap* g_map = nullptr;

void Load(SHugeMap& huge, std::string path, uint64_t generateBytes) {
    if (path.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "karteo-huge-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
        huge.generatedDir = pattern;
        path = pattern + "/huge.txt";
        std::unique_ptr<std::FILE, SFileCloser> file(std::fopen(path.c_str(), "wb"));
        CMapGenerator::SOptions options;
        options.targetBytes = generateBytes;
        CMapGenerator(options).Generate(
            [&](std::string_view chunk) { std::fwrite(chunk.data(), 1, chunk.size(), file.get()); });
    }
    huge.path = path;
    huge.fileBytes = static_cast<double>(std::filesystem::file_size(path));
    RegisterAllFileFormats();
    bool native = false;
    const auto start = std::chrono::steady_clock::now();
    if (!LoadFile(path, huge.map, native)) throw std::runtime_error("cannot load " + path);
    huge.loadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    huge.peakBytes = static_cast<double>(StatusKb("VmHWM:")) * 1024;
    huge.loadedBytes = static_cast<double>(StatusKb("VmRSS:")) * 1024;
}

void LoadWithChecks(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(g_map->loadSeconds);
    state.counters["MB/s"] = g_map->fileBytes / g_map->loadSeconds / 1e6;
    state.counters["peak/file"] = g_map->peakBytes / g_map->fileBytes;
    state.counters["loaded/file"] = g_map->loadedBytes / g_map->fileBytes;
    state.counters["file MB"] = g_map->fileBytes / 1e6;
}

struct SView {
    explicit SView(const CMap& map, float scale) : view(map) {
        view.SetClientSize(1920, 1080);
        view.ZoomToFullMap();
        if (scale > 0) view.ZoomAtCenter(scale);
    }
    CMapView view;
};

// scale 0: the whole map; else metres per pixel around the map's centre. With more than
// one thread the picture is drawn in bands, as the window draws it.
void Render(benchmark::State& state, float scale, bool labels, unsigned threads) {
    SView setup(g_map->map, scale);
    QImage buffer(1920, 1080, QImage::Format_RGB32);
    const std::atomic<bool> stop{false};
    CMapRenderer renderer(g_map->map, setup.view, stop);
    const auto pass = [&] {
        CQtCanvas canvas(buffer, g_fixture->styles);
        CQtCanvasBands bands(buffer, g_fixture->styles, static_cast<int>(threads));
        renderer.Render(canvas, {labels, true}, threads > 1 ? &bands : nullptr);
    };
    // The simplified lists are built on first need; that first pass is its own figure.
    pass();
    for (auto _ : state) pass();
    state.counters["m/px"] = setup.view.Scale();
    state.counters["threads"] = threads;
    state.SetLabel(labels ? "labels" : "no labels");
}

// Counts what the pass hands to the platform and draws nothing: the pass's own cost.
class CCountingCanvas final : public ICanvas {
public:
    uint64_t calls = 0;
    uint64_t points = 0;
    uint64_t icons = 0;
    uint64_t pixels = 0;
    int Width() const override { return 1920; }
    int Height() const override { return 1080; }
    void SetBrushOrigin(int, int) override {}
    void SetOpaqueBackground(bool, rgb_t) override {}
    void FillRect(const SScreenRect&, const SBrushStyle&) override { ++calls; }
    void FrameRect(const SScreenRect&, rgb_t) override { ++calls; }
    void DrawPolygon(std::span<const SScreenPoint> p, const SPenStyle&, const SBrushStyle&) override { Count(p); }
    void DrawPolyline(std::span<const SScreenPoint> p, const SPenStyle&) override { Count(p); }
    void DrawTranslucentLine(std::span<const SScreenPoint> p, bool, int, rgb_t, uint8_t) override { Count(p); }
    void DrawPixel(int, int, rgb_t) override { ++pixels; }
    void DrawEllipse(const SScreenRect&, const SPenStyle&) override { ++calls; }
    void DrawText(int, int, std::string_view, const STextStyle&) override { ++calls; }
    STextExtent MeasureText(std::string_view text, ELabelFont) override { return {static_cast<int>(6 * text.size()), 13}; }
    void DrawIcon(int, int, uint16_t) override { ++icons; }
    SScreenRect IconBox(int x, int y, uint16_t) override { return {x - 16, y - 16, x + 16, y + 16}; }
    bool DrawImage(const CImageBuffer&, const SScreenRect&, EStretchMode) override { return ++calls != 0; }
    void XorPatternRect(const SScreenRect&) override {}
    void XorPatternPolygon(std::span<const SScreenPoint>) override {}

private:
    void Count(std::span<const SScreenPoint> p) {
        ++calls;
        points += p.size();
    }
};

void RenderPassAlone(benchmark::State& state, float scale) {
    SView setup(g_map->map, scale);
    const std::atomic<bool> stop{false};
    CMapRenderer renderer(g_map->map, setup.view, stop);
    CCountingCanvas canvas;
    renderer.Render(canvas, {true, true});
    for (auto _ : state) {
        canvas = CCountingCanvas();
        renderer.Render(canvas, {true, true});
    }
    state.counters["lines"] = static_cast<double>(canvas.calls);
    state.counters["points"] = static_cast<double>(canvas.points);
    state.counters["icons"] = static_cast<double>(canvas.icons);
    state.counters["specks"] = static_cast<double>(canvas.pixels);
}

void FirstRender(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        g_map->map.AllGeometryChanged();
        SView setup(g_map->map, 0);
        QImage buffer(1920, 1080, QImage::Format_RGB32);
        const std::atomic<bool> stop{false};
        CMapRenderer renderer(g_map->map, setup.view, stop);
        CQtCanvas canvas(buffer, g_fixture->styles);
        CQtCanvasBands bands(buffer, g_fixture->styles, static_cast<int>(RenderThreadCount()));
        state.ResumeTiming();
        renderer.Render(canvas, {true, true}, &bands);
    }
}

void DetailMemory(benchmark::State& state) {
    SElementDetailSize size;
    for (auto _ : state) size = MeasureElementDetail(g_map->map);
    state.counters["detail MB"] = static_cast<double>(size.detailBytes) / 1e6;
    state.counters["points MB"] = static_cast<double>(size.pointBytes) / 1e6;
    state.counters["detail/loaded"] = static_cast<double>(size.detailBytes) / g_map->loadedBytes;
}

void RegisterAll() {
    benchmark::RegisterBenchmark("LoadWithChecks", LoadWithChecks)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FirstRenderFullExtent", FirstRender)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
    // The window's threads (the cores taskset leaves, at most 8), and one thread.
    const unsigned cores = RenderThreadCount();
    for (const unsigned threads : {cores, 1u}) {
        const std::string suffix = "/threads:" + std::to_string(threads);
        benchmark::RegisterBenchmark(("RenderFullExtent" + suffix).c_str(),
                                     [threads](benchmark::State& s) { Render(s, 0, true, threads); })
            ->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2);
        benchmark::RegisterBenchmark(("RenderFullExtentNoLabels" + suffix).c_str(),
                                     [threads](benchmark::State& s) { Render(s, 0, false, threads); })
            ->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2);
        // Streets (1.5 m per pixel: 2.9 km across), a town (7.5 m: 14 km) and a district
        // (50 m: 96 km), around the map's centre.
        for (const float scale : {1.5f, 7.5f, 50.0f})
            for (const bool labels : {true, false})
                benchmark::RegisterBenchmark(("RenderZoomedIn/" + std::to_string(static_cast<int>(scale * 10)) +
                                              "dm_per_px" + (labels ? "" : "/no_labels") + suffix).c_str(),
                                             [scale, labels, threads](benchmark::State& s) { Render(s, scale, labels, threads); })
                    ->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2);
        if (cores == 1) break;
    }
    benchmark::RegisterBenchmark("RenderPassAlone/FullExtent", [](benchmark::State& s) { RenderPassAlone(s, 0); })
        ->Unit(benchmark::kMillisecond)->MinTime(1);
    for (const float scale : {1.5f, 7.5f, 50.0f})
        benchmark::RegisterBenchmark(("RenderPassAlone/" + std::to_string(static_cast<int>(scale * 10)) + "dm_per_px").c_str(),
                                     [scale](benchmark::State& s) { RenderPassAlone(s, scale); })
            ->Unit(benchmark::kMillisecond)->MinTime(1);
    benchmark::RegisterBenchmark("DetailMemory", DetailMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
}

uint64_t ParseSize(std::string_view text) {
    double scale = 1;
    if (!text.empty() && (text.back() == 'G' || text.back() == 'M')) {
        scale = text.back() == 'G' ? 1e9 : 1e6;
        text.remove_suffix(1);
    }
    return static_cast<uint64_t>(std::strtod(std::string(text).c_str(), nullptr) * scale);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::string path;
    uint64_t size = 1000000000;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.rfind("--map=", 0) == 0)
            path = std::string(arg.substr(6));
        else if (arg.rfind("--size=", 0) == 0)
            size = ParseSize(arg.substr(7));
        else
            rest.push_back(argv[i]);
    }
    int restCount = static_cast<int>(rest.size());
    QGuiApplication app(argc, argv);
    {
        SFixture fixture;
        SHugeMap huge;
        Load(huge, path, size);
        g_fixture = &fixture;
        g_map = &huge;
        RegisterAll();
        benchmark::Initialize(&restCount, rest.data());
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        g_map = nullptr;
        g_fixture = nullptr;
    }
    return 0;
}
