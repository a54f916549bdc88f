// The canvas's own rasterizer alone, drawn by 8 bands of 135 rows into a 1920 x 1080
// picture: wide solid segments as a full-extent frame of the 1 GB map gives them (roads of
// steps of one to three pixels, pens two to four wide, a third of the steps along an axis),
// and hatched fills of small rings (a few to a few dozen rows, tens of points).
//
//   RasterBench [--segments=FILE] [--fills=FILE] [benchmark flags]
//
// The files hold recorded frames instead, as 32-bit integers. A segment: both ends, the
// pen's width and the clip (left, top, right, bottom) of the band that drew it. A fill: its
// number of points, the clip, whether it is a tile, a zero, then the points.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "view/raster/PolygonFill.h"
#include "view/raster/WideLine.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kBands = 8;

struct SSegmentCall {
    SScreenPoint a, b;
    int width;
    SScreenRect clip;
};

std::string g_segmentFile;

// Each band draws the segments that reach its rows, as the recorder hands them over.
std::vector<SSegmentCall> GeneratedSegments() {
    std::mt19937 random(5);
    std::uniform_int_distribution<int> xs(0, kWidth - 1), ys(0, kHeight - 1);
    std::discrete_distribution<int> lengths({0, 22, 52, 19, 4, 2, 1});
    std::discrete_distribution<int> widths({0, 0, 50, 25, 25});
    std::uniform_int_distribution<int> sign(0, 1);
    std::discrete_distribution<int> kinds({33, 21, 46});
    std::vector<SSegmentCall> calls;
    const int rows = kHeight / kBands;
    while (calls.size() < 1'000'000) {
        SScreenPoint p{xs(random), ys(random)};
        const int width = widths(random);
        for (int step = 0; step < 20; ++step) {
            const int length = lengths(random);
            // A third along an axis, a fifth diagonal, the rest turned otherwise.
            std::uniform_int_distribution<int> other(1, std::max(1, length - 1));
            const int kind = kinds(random);
            SScreenPoint d = kind == 0 ? SScreenPoint{length, 0}
                             : kind == 1 || length == 1 ? SScreenPoint{length, length}
                                                        : SScreenPoint{length, other(random)};
            if (sign(random) == 1) std::swap(d.x, d.y);
            if (sign(random) == 1) d.x = -d.x;
            if (sign(random) == 1) d.y = -d.y;
            const SScreenPoint q{p.x + d.x, p.y + d.y};
            for (int band = 0; band < kBands; ++band) {
                const SScreenRect clip{0, band * rows, kWidth, band == kBands - 1 ? kHeight : (band + 1) * rows};
                if (std::max(p.y, q.y) + width >= clip.top && std::min(p.y, q.y) - width < clip.bottom)
                    calls.push_back({p, q, width, clip});
            }
            p = q;
        }
    }
    return calls;
}

std::vector<SSegmentCall> RecordedSegments(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<SSegmentCall> calls;
    int32_t r[9];
    while (in.read(reinterpret_cast<char*>(r), sizeof r))
        calls.push_back({{r[0], r[1]}, {r[2], r[3]}, r[4], {r[5], r[6], r[7], r[8]}});
    return calls;
}

void WideSegments(benchmark::State& state) {
    const std::vector<SSegmentCall> calls = g_segmentFile.empty() ? GeneratedSegments() : RecordedSegments(g_segmentFile);
    std::vector<uint32_t> pixels(std::size_t{kWidth} * kHeight, 0xffffffffu);
    const uint32_t color = 0xff102030u;
    for (auto _ : state) {
        for (const SSegmentCall& c : calls)
            DrawWideSegment({pixels.data(), kWidth, kWidth, kHeight, c.clip}, c.a, c.b, c.width, color);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    // A sum of the picture, to tell at a glance that two builds drew the same.
    uint64_t sum = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) sum = sum * 31 + pixels[i];
    state.counters["segments"] = static_cast<double>(calls.size());
    state.counters["ns/segment"] = benchmark::Counter(static_cast<double>(calls.size()),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert,
                                                      benchmark::Counter::OneK::kIs1000);
    state.SetLabel("picture " + std::to_string(sum % 1000000007u));
}

struct SFillCall {
    std::vector<SScreenPoint> points;
    SScreenRect clip;
};

std::string g_fillFile;

std::vector<SFillCall> GeneratedFills() {
    std::mt19937 random(9);
    std::uniform_int_distribution<int> xs(0, kWidth - 1), ys(0, kHeight - 1), counts(4, 120);
    std::uniform_real_distribution<double> radii(2, 14), unit(0, 1);
    std::vector<SFillCall> calls;
    const int rows = kHeight / kBands;
    while (calls.size() < 20'000) {
        const int cx = xs(random), cy = ys(random), n = counts(random);
        const double r = radii(random) * (unit(random) < 0.1 ? 4 : 1);
        std::vector<SScreenPoint> ring;
        for (int i = 0; i < n; ++i) {
            const double a = 6.2831853 * i / n, k = r * (0.7 + 0.6 * unit(random));
            ring.push_back({cx + static_cast<int>(std::lround(k * std::cos(a) * 1.5)), cy + static_cast<int>(std::lround(k * std::sin(a)))});
        }
        int top = ring[0].y, bottom = ring[0].y;
        for (const SScreenPoint& p : ring) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        for (int band = 0; band < kBands; ++band) {
            const SScreenRect clip{0, band * rows, kWidth, band == kBands - 1 ? kHeight : (band + 1) * rows};
            if (bottom >= clip.top && top < clip.bottom) calls.push_back({ring, clip});
        }
    }
    return calls;
}

std::vector<SFillCall> RecordedFills(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<SFillCall> calls;
    int32_t head[7];
    while (in.read(reinterpret_cast<char*>(head), sizeof head)) {
        SFillCall call{std::vector<SScreenPoint>(static_cast<std::size_t>(head[0])), {head[1], head[2], head[3], head[4]}};
        if (!in.read(reinterpret_cast<char*>(call.points.data()), static_cast<std::streamsize>(call.points.size() * sizeof(SScreenPoint))))
            break;
        calls.push_back(std::move(call));
    }
    return calls;
}

// A hatch of 8 by 8 pixels, the diagonal lines opaque and the rest clear, as the hatched
// brushes of transparent polygons give it.
void HatchedFills(benchmark::State& state) {
    const std::vector<SFillCall> calls = g_fillFile.empty() ? GeneratedFills() : RecordedFills(g_fillFile);
    std::vector<uint32_t> pixels(std::size_t{kWidth} * kHeight, 0xffffffffu);
    std::array<uint32_t, 64> tile{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) tile[static_cast<std::size_t>(y * 8 + x)] = (x == y || x == 7 - y) ? 0xff3050a0u : 0;
    const SFillPaint paint{0, tile.data(), 8, 8, 8, 0, 0};
    CPolygonFiller filler;
    std::size_t points = 0;
    for (const SFillCall& c : calls) points += c.points.size();
    for (auto _ : state) {
        for (const SFillCall& c : calls) filler.Fill({pixels.data(), kWidth, kWidth, kHeight, c.clip}, c.points, paint);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    uint64_t sum = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) sum = sum * 31 + pixels[i];
    state.counters["fills"] = static_cast<double>(calls.size());
    state.counters["points"] = static_cast<double>(points);
    state.counters["ns/fill"] = benchmark::Counter(static_cast<double>(calls.size()),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert,
                                                   benchmark::Counter::OneK::kIs1000);
    state.SetLabel("picture " + std::to_string(sum % 1000000007u));
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--segments=", 11) == 0)
            g_segmentFile = argv[i] + 11;
        else if (std::strncmp(argv[i], "--fills=", 8) == 0)
            g_fillFile = argv[i] + 8;
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    benchmark::RegisterBenchmark("WideSegments", WideSegments)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("HatchedFills", HatchedFills)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
