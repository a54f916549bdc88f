// Search over the labels of a million regions: building the index, and the queries that
// the Search dialog runs as one types.
//
//   ninja -C build SearchBench && build/bin/SearchBench

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "app/CSearchIndex.h"
#include "model/CMap.h"

namespace {

constexpr int kRegions = 1'000'000;

// Town, street and shop names from syllables, a tenth with Baltic and Polish letters, so
// that folding takes its slow path as on real maps of the region.
std::unique_ptr<CMap> GenerateMap() {
    auto map = std::make_unique<CMap>();
    map->otherHeaderLines.push_back("CodePage=1257");
    const char* const syllables[] = {"ta", "lin", "ri", "ga", "vil", "ni", "us", "kau", "nas", "par",
                                     "nu", "tar", "tu", "jel", "ga", "va", "sa", "re", "ma", "ko"};
    const char* const words[] = {"iela", "street", "tee", "gatve", "kauppa", "pood", "parks", ""};
    std::mt19937 random(7);
    for (int i = 0; i < kRegions; ++i) {
        const int roll = i % 10;
        const uint16_t kind = roll < 2 ? KIND_POLYGON : roll < 6 ? KIND_POLYLINE : KIND_POI;
        CRgn& rgn = map->NewRegion(kind, kind == KIND_POLYGON ? 0x3c : kind == KIND_POLYLINE ? 0x06 : 0x2f01);
        std::string label;
        const int n = 2 + static_cast<int>(random() % 3);
        for (int k = 0; k < n; ++k) label += syllables[random() % std::size(syllables)];
        label[0] = static_cast<char>(label[0] - 'a' + 'A');
        if (random() % 10 == 0) label += "\xfe\xe0";  // žą in code page 1257
        const char* word = words[random() % std::size(words)];
        if (*word != 0) label += std::string(" ") + word;
        rgn.label = label;
    }
    return map;
}

CMap& Map() {
    static const std::unique_ptr<CMap> map = GenerateMap();
    return *map;
}

const CSearchIndex& Index() {
    static const CSearchIndex index = [] {
        CSearchIndex built;
        built.Build(Map());
        return built;
    }();
    return index;
}

void BM_BuildIndex(benchmark::State& state) {
    Map();
    for (auto _ : state) {
        CSearchIndex index;
        index.Build(Map());
        benchmark::DoNotOptimize(index.Size());
    }
}
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond);

// The text of the search field after each key, from the first letter to a whole name.
void BM_Query(benchmark::State& state, const char* query) {
    const CSearchIndex& index = Index();
    std::size_t total = 0;
    for (auto _ : state) {
        const SSearchResult result = index.Find(query);
        total = result.total;
        benchmark::DoNotOptimize(result.hits.data());
    }
    state.counters["matches"] = static_cast<double>(total);
}
BENCHMARK_CAPTURE(BM_Query, one_letter, "r")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Query, syllable, "riga")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Query, name, "Rigatalin iela")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Query, accents, "\xc5\xbe\xc4\x85")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Query, missing, "xylophone")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
