// The canvas's own rasterizer alone: wide solid segments as a full-extent frame of the
// 1 GB map gives them (roads of steps of one to three pixels, pens two to four wide, a third
// of the steps along an axis), drawn by 8 bands of 135 rows into a 1920 x 1080 picture.
//
//   RasterBench [--segments=FILE] [benchmark flags]
//
// FILE holds the segments of recorded frames instead, nine 32-bit integers each: both ends,
// the pen's width and the clip (left, top, right, bottom) of the band that drew it.

#include <benchmark/benchmark.h>

#include <algorithm>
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
    std::uniform_int_distribution<int> sign(0, 1), third(0, 2);
    std::vector<SSegmentCall> calls;
    const int rows = kHeight / kBands;
    while (calls.size() < 1'000'000) {
        SScreenPoint p{xs(random), ys(random)};
        const int width = widths(random);
        for (int step = 0; step < 20; ++step) {
            const int length = lengths(random);
            std::uniform_int_distribution<int> other(-length, length);
            SScreenPoint d = third(random) == 0 ? SScreenPoint{length, 0} : SScreenPoint{length, other(random)};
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

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--segments=", 11) == 0)
            g_segmentFile = argv[i] + 11;
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    benchmark::RegisterBenchmark("WideSegments", WideSegments)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
