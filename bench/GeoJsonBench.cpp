// GeoJSON input: the parse alone (simdjson, the padded copy included) and the whole load
// through the load entry into a map with its checks, in MB/s of GeoJSON text.
//
//   GeoJsonBench [--size=50] [benchmark flags]
//
// The GeoJSON is what karteo-cli convert writes for a generated Polish map of the given
// size in MB (the GeoJSON is about 1.6 times larger); it is in the page cache when loaded.

#include <benchmark/benchmark.h>
#include <simdjson.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "formats/geojson/CGeoJsonWriter.h"
#include "generator/CMapGenerator.h"
#include "io/CErrorLog.h"
#include "io/CFileFormat.h"
#include "io/IByteSink.h"
#include "model/CMap.h"

namespace {

int g_sizeMb = 50;

class CFileSink final : public IByteSink {
public:
    explicit CFileSink(const std::string& path) : m_out(path, std::ios::binary) {}
    bool Write(const char* data, size_t size) override {
        m_out.write(data, static_cast<std::streamsize>(size));
        return static_cast<bool>(m_out);
    }
    int LastError() const override { return 0; }

private:
    std::ofstream m_out;
};

// A generated map written as GeoJSON into a temporary folder, removed at the end.
class CGeoJsonFile {
public:
    CGeoJsonFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "karteo-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
        m_dir = pattern;
        const std::string polish = m_dir + "/map.txt";
        {
            std::ofstream out(polish, std::ios::binary);
            CMapGenerator::SOptions options;
            options.targetBytes = static_cast<uint64_t>(g_sizeMb) * 1000000;
            CMapGenerator(options).Generate([&](std::string_view chunk) { out.write(chunk.data(), static_cast<std::streamsize>(chunk.size())); });
        }
        RegisterAllFileFormats();
        CMap map;
        bool native = false;
        if (!LoadFile(polish, map, native)) throw std::runtime_error("generated map does not load");
        m_path = m_dir + "/map.geojson";
        CFileSink sink(m_path);
        if (!CGeoJsonWriter(sink).Write(map)) throw std::runtime_error("GeoJSON write failed");
        std::filesystem::remove(polish);
        std::ifstream in(m_path, std::ios::binary);
        m_text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ~CGeoJsonFile() {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    CGeoJsonFile(const CGeoJsonFile&) = delete;
    CGeoJsonFile& operator=(const CGeoJsonFile&) = delete;

    const std::string& Path() const { return m_path; }
    const std::string& Text() const { return m_text; }

private:
    std::string m_dir;
    std::string m_path;
    std::string m_text;
};

CGeoJsonFile& File() {
    static CGeoJsonFile file;
    return file;
}

void BM_GeoJsonParse(benchmark::State& state) {
    const std::string& text = File().Text();
    simdjson::dom::parser parser;
    for (auto _ : state) {
        const simdjson::padded_string json(text);
        simdjson::dom::element root;
        if (parser.parse(json).get(root) != simdjson::SUCCESS) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

void BM_GeoJsonLoad(benchmark::State& state) {
    const std::string& path = File().Path();
    size_t regions = 0;
    for (auto _ : state) {
        ErrorLog().ClearLog();
        CMap map;
        bool native = false;
        if (!LoadFile(path, map, native)) state.SkipWithError("load failed");
        regions = map.RegionCount();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * File().Text().size()));
    state.counters["regions"] = static_cast<double>(regions);
}

BENCHMARK(BM_GeoJsonParse)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GeoJsonLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--size=", 7) == 0) {
            g_sizeMb = std::atoi(argv[i] + 7);
            for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
            --argc;
            --i;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
