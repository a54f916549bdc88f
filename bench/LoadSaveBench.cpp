// Load and save throughput of large generated Polish maps, and the peak memory of a
// load relative to the file size. Each load runs in a fresh process pinned to one
// core, so that its peak resident size is the load's own and includes the mapped file.
//
//   LoadSaveBench [--sizes=100,200] [--dialects=old,modern] [--threads=N] [--map=FILE]
//                 [benchmark flags]
//
// --threads=N pins each load to N of the cores the bench may run on (taskset chooses
// them), so that the reader uses up to N threads; 1 by default. --map=FILE measures a
// given map instead of generated ones; its dialect is then only a label.
//
// Sizes are in MB (10^6 bytes); the dialects are the older one ([RGN40] sections) and
// today's ([POLYLINE] with EndLevel and routing keys), both by default. The maps are generated into a temporary folder first
// and removed at the end; they are in the page cache when loaded, so the figures are
// the parser's and the checks', not the disk's. Saves are measured twice: through the
// safe save as the editor makes them (synced to disk) and the writer alone into memory.
// The summary gives the best of the runs, the code's own figure on a shared machine.

#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "generator/CMapGenerator.h"
#include "generator/SelfChild.h"
#include "io/CErrorLog.h"
#include "io/CFileFormat.h"
#include "io/IByteSink.h"
#include "formats/polish/PolishSave.h"
#include "formats/polish/CPolishWriter.h"
#include "model/CMap.h"

namespace {

constexpr const char* kChildFlag = "--load-child";

// The options that are not the benchmark library's.
struct SBenchOptions {
    int threads = 1;
    std::string map;  // a given map instead of generated ones
};

SBenchOptions& Options() {
    static SBenchOptions options;
    return options;
}

// A measured map: its size in MB and its dialect in one number, so that the figures
// sort by size, the older dialect first.
int MapKey(int sizeMb, bool modern) { return sizeMb * 2 + (modern ? 1 : 0); }
int SizeOf(int map) { return map / 2; }
bool IsModern(int map) { return map % 2 == 1; }
const char* DialectOf(int map) { return IsModern(map) ? "modern" : "old"; }

struct SFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Generated maps by size in MB, written on first use and removed with the folder.
class CGeneratedMaps {
public:
    CGeneratedMaps() {
        std::string pattern = (std::filesystem::temp_directory_path() / "karteo-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
        m_dir = pattern;
    }
    ~CGeneratedMaps() {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    CGeneratedMaps(const CGeneratedMaps&) = delete;
    CGeneratedMaps& operator=(const CGeneratedMaps&) = delete;

    const std::string& Path(int map) {
        if (!Options().map.empty()) return Options().map;
        auto found = m_paths.find(map);
        if (found != m_paths.end()) return found->second;
        const std::string path =
            m_dir + "/map" + std::to_string(SizeOf(map)) + (IsModern(map) ? "-modern.mp" : "-old.txt");
        std::unique_ptr<std::FILE, SFileCloser> file(std::fopen(path.c_str(), "wb"));
        CMapGenerator::SOptions options;
        options.targetBytes = static_cast<uint64_t>(SizeOf(map)) * 1000000;
        options.faults = true;
        options.modern = IsModern(map);
        CMapGenerator(options).Generate(
            [&](std::string_view chunk) { std::fwrite(chunk.data(), 1, chunk.size(), file.get()); });
        return m_paths.emplace(map, path).first->second;
    }
    std::string Scratch(const std::string& name) const { return m_dir + "/" + name; }

private:
    std::string m_dir;
    std::map<int, std::string> m_paths;
};

CGeneratedMaps& Maps() {
    static CGeneratedMaps maps;
    return maps;
}

// Times of the runs of one measurement. The machine may be shared, so the best run
// is the figure of the code; the mean shows how much the neighbours cost.
struct STimes {
    std::vector<double> seconds;
    void Add(double s) { seconds.push_back(s); }
    double Best() const { return seconds.empty() ? 0 : *std::min_element(seconds.begin(), seconds.end()); }
    double Mean() const {
        return seconds.empty() ? 0 : std::accumulate(seconds.begin(), seconds.end(), 0.0) / static_cast<double>(seconds.size());
    }
};

// The measured figures of one size, for the summary after the run.
struct SFigures {
    double fileBytes = 0;
    double savedBytes = 0;  // what the writer makes of the loaded map
    double loadMemory = 0;  // peak resident bytes / file bytes
    STimes load;
    STimes save;       // the safe save, synced to disk
    STimes writeOnly;  // the writer into memory, without the disk
};

std::map<int, SFigures>& Figures() {
    static std::map<int, SFigures> figures;
    return figures;
}

uint64_t PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtoull(line.c_str() + 6, nullptr, 10);
    return 0;
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// The child: one load with checks, then its wall time, processor time and peak
// resident size on standard output.
int RunLoadChild(const char* path, int threads) {
    // The current core and the next ones the process may run on.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    const int current = sched_getcpu();
    CPU_SET(current, &chosen);
    for (int cpu = 0, count = 1; cpu < CPU_SETSIZE && count < threads; ++cpu) {
        if (cpu == current || !CPU_ISSET(cpu, &allowed)) continue;
        CPU_SET(cpu, &chosen);
        ++count;
    }
    sched_setaffinity(0, sizeof chosen, &chosen);
    RegisterAllFileFormats();
    CMap map;
    bool native = false;
    const double cpuStart = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    const bool ok = LoadFile(path, map, native);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    const double cpu = CpuSeconds() - cpuStart;
    std::printf("%d %.6f %.6f %llu %u\n", ok ? 1 : 0, wall.count(), cpu,
                static_cast<unsigned long long>(PeakResidentKb()), ErrorLog().GetWarningCount());
    std::fflush(stdout);
    // The map is not worth freeing: the process ends here.
    _exit(ok ? 0 : 1);
}

struct SChildLoad {
    bool ok = false;
    double seconds = 0;
    double cpuSeconds = 0;
    uint64_t peakKb = 0;
    unsigned warnings = 0;
};

SChildLoad LoadInChild(const std::string& path) {
    const std::optional<std::string> text =
        RunThisProgram({"LoadSaveBench", kChildFlag, path, std::to_string(Options().threads)});
    if (!text) return {};
    SChildLoad load;
    int ok = 0;
    std::istringstream fields(*text);
    fields >> ok >> load.seconds >> load.cpuSeconds >> load.peakKb >> load.warnings;
    load.ok = fields && ok == 1;
    return load;
}

void BM_Load(benchmark::State& state, int map) {
    const std::string& path = Maps().Path(map);
    const double bytes = static_cast<double>(std::filesystem::file_size(path));
    SFigures& figures = Figures()[map];
    figures.fileBytes = bytes;
    double seconds = 0;
    double cpu = 0;
    uint64_t peakKb = 0;
    for (auto _ : state) {
        const SChildLoad load = LoadInChild(path);
        if (!load.ok) {
            state.SkipWithError("the load failed");
            return;
        }
        state.SetIterationTime(load.seconds);
        seconds += load.seconds;
        figures.load.Add(load.seconds);
        cpu += load.cpuSeconds;
        peakKb = std::max(peakKb, load.peakKb);
        state.counters["warnings"] = load.warnings;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["MB/s"] = bytes * n / seconds / 1e6;
    state.counters["cpu_s"] = cpu / n;
    state.counters["peak_MB"] = static_cast<double>(peakKb) * 1024 / 1e6;
    state.counters["peak/file"] = static_cast<double>(peakKb) * 1024 / bytes;
    figures.loadMemory = static_cast<double>(peakKb) * 1024 / bytes;
}

// One loaded map at a time, kept across the save iterations of its size.
CMap& LoadedMap(int map) {
    static int loadedMap = -1;
    static std::unique_ptr<CMap> loaded;
    if (loadedMap != map) {
        loaded.reset();
        loaded = std::make_unique<CMap>();
        bool native = false;
        LoadFile(Maps().Path(map), *loaded, native);
        loadedMap = map;
    }
    return *loaded;
}

// Counts the bytes and drops them: the writer's own cost, without the disk.
class CCountingSink final : public IByteSink {
public:
    bool Write(const char*, size_t size) override {
        m_bytes += size;
        return true;
    }
    int LastError() const override { return 0; }
    uint64_t Bytes() const { return m_bytes; }

private:
    uint64_t m_bytes = 0;
};

// The save as the editor makes it: the Polish writer through the safe save, which
// syncs the new file to disk before it replaces the old one.
void BM_Save(benchmark::State& state, int map) {
    CMap& loaded = LoadedMap(map);
    const std::string target = Maps().Scratch(IsModern(map) ? "saved.mp" : "saved.txt");
    double seconds = 0;
    double bytes = 0;
    for (auto _ : state) {
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        const bool ok = SaveMapFile(loaded, target, error);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (!ok) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(elapsed.count());
        seconds += elapsed.count();
        bytes += static_cast<double>(std::filesystem::file_size(target));
        Figures()[map].save.Add(elapsed.count());
        Figures()[map].savedBytes = static_cast<double>(std::filesystem::file_size(target));
    }
    state.counters["MB/s"] = bytes / seconds / 1e6;
}

void BM_WriteOnly(benchmark::State& state, int map) {
    CMap& loaded = LoadedMap(map);
    double seconds = 0;
    double bytes = 0;
    for (auto _ : state) {
        CCountingSink sink;
        const auto start = std::chrono::steady_clock::now();
        CPolishWriter(sink).Write(loaded, "in-memory.txt");
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        seconds += elapsed.count();
        bytes += static_cast<double>(sink.Bytes());
        Figures()[map].writeOnly.Add(elapsed.count());
        Figures()[map].savedBytes = static_cast<double>(sink.Bytes());
    }
    state.counters["MB/s"] = bytes / seconds / 1e6;
}

// The maps to measure, from --sizes= and --dialects=.
std::vector<int> ParseMaps(int& argc, char** argv) {
    std::vector<int> sizes;
    std::vector<bool> dialects;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--sizes=", 0) == 0) {
            std::istringstream list(arg.substr(8));
            for (std::string item; std::getline(list, item, ',');) sizes.push_back(std::stoi(item));
        } else if (arg.rfind("--threads=", 0) == 0) {
            Options().threads = std::max(1, std::stoi(arg.substr(10)));
        } else if (arg.rfind("--map=", 0) == 0) {
            Options().map = arg.substr(6);
        } else if (arg.rfind("--dialects=", 0) == 0) {
            std::istringstream list(arg.substr(11));
            for (std::string item; std::getline(list, item, ',');) dialects.push_back(item == "modern");
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    if (sizes.empty()) sizes = {100, 200};
    if (dialects.empty()) dialects = {false, true};
    std::vector<int> maps;
    for (const bool modern : dialects)
        for (const int size : sizes) maps.push_back(MapKey(size, modern));
    return maps;
}

std::string Name(const char* what, int map) {
    return std::string(what) + "/" + DialectOf(map) + "/" + std::to_string(SizeOf(map)) + "MB";
}

// "best (mean)" in MB/s, or a dash when the measurement was not run.
std::string Rate(double bytes, const STimes& times) {
    if (times.seconds.empty() || bytes <= 0) return "-";
    char text[64];
    std::snprintf(text, sizeof text, "%.1f (%.1f)", bytes / times.Best() / 1e6, bytes / times.Mean() / 1e6);
    return text;
}

void PrintSummary() {
    const auto& figures = Figures();
    if (figures.empty()) return;
    std::printf("\nMB/s as best run (mean of all runs); save = safe save synced to disk, write = writer into memory\n");
    std::printf("%8s %8s %18s %10s %18s %18s\n", "dialect", "size MB", "load MB/s", "peak/file", "save MB/s", "write MB/s");
    for (const auto& [map, f] : figures) {
        char memory[32] = "-";
        if (!f.load.seconds.empty()) std::snprintf(memory, sizeof memory, "%.2f", f.loadMemory);
        std::printf("%8s %8d %18s %10s %18s %18s\n", DialectOf(map), SizeOf(map), Rate(f.fileBytes, f.load).c_str(),
                    memory, Rate(f.savedBytes, f.save).c_str(), Rate(f.savedBytes, f.writeOnly).c_str());
    }
    // Of the older dialect's maps, the largest over the smallest.
    auto first = figures.begin();
    auto last = first;
    for (auto it = figures.begin(); it != figures.end(); ++it)
        if (IsModern(it->first) == IsModern(first->first)) last = it;
    if (first == last) return;
    auto ratio = [](const STimes& a, const STimes& b) {
        if (a.seconds.empty() || b.seconds.empty()) return std::string("-");
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", a.Best() / b.Best());
        return std::string(text);
    };
    std::printf("time at %d MB over time at %d MB (%s), best runs: load %s, save %s, write %s\n", SizeOf(last->first),
                SizeOf(first->first), DialectOf(first->first),
                ratio(last->second.load, first->second.load).c_str(), ratio(last->second.save, first->second.save).c_str(),
                ratio(last->second.writeOnly, first->second.writeOnly).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == kChildFlag) return RunLoadChild(argv[2], std::stoi(argv[3]));
    const std::vector<int> maps = ParseMaps(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RegisterAllFileFormats();
    for (const int map : maps)
        benchmark::RegisterBenchmark(Name("Load", map).c_str(), BM_Load, map)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    for (const int map : maps) {
        benchmark::RegisterBenchmark(Name("Save", map).c_str(), BM_Save, map)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
        benchmark::RegisterBenchmark(Name("WriteOnly", map).c_str(), BM_WriteOnly, map)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    return 0;
}
