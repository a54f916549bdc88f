// Peak memory of loading a file of tiny regions, relative to the file size: one-point
// POIs, two-point polylines and POIs with a line the reader does not know, in the older
// dialect and today's. Such a file is mostly per-region overhead, so it is where the
// model's structures show; a normal map is measured by LoadSaveBench.
//
//   TinyRegionMemoryBench [--size=MB]   (100 MB by default)
//
// Each load (with the map checks, as karteo-cli check makes it) runs in a fresh process;
// its peak resident size is given whole and, beside it, without what the process held
// before the load (the program and its libraries).


#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "generator/SelfChild.h"
#include "io/CFileFormat.h"
#include "model/CMap.h"

namespace {

constexpr const char* kChildFlag = "--load-child";

uint64_t StatusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    const std::string_view wanted(key);
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(wanted, 0) == 0) return std::strtoull(line.c_str() + wanted.size(), nullptr, 10);
    return 0;
}

int RunLoadChild(const char* path) {
    RegisterAllFileFormats();
    const uint64_t beforeKb = StatusKb("VmRSS:");
    CMap map;
    bool native = false;
    const bool ok = LoadFile(path, map, native);
    std::printf("%d %llu %llu %u\n", ok ? 1 : 0, static_cast<unsigned long long>(StatusKb("VmHWM:")),
                static_cast<unsigned long long>(beforeKb), map.RegionCount());
    return ok ? 0 : 1;
}

struct SLoad {
    bool ok = false;
    uint64_t peakKb = 0;
    uint64_t beforeKb = 0;
    unsigned regions = 0;
};

SLoad LoadInChild(const std::string& path) {
    const std::optional<std::string> text = RunThisProgram({"TinyRegionMemoryBench", kChildFlag, path});
    if (!text) return {};
    SLoad load;
    int ok = 0;
    std::istringstream fields(*text);
    fields >> ok >> load.peakKb >> load.beforeKb >> load.regions;
    load.ok = fields && ok == 1;
    return load;
}

struct SFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// One kind of tiny region: its section lines in both dialects and its body.
struct SShape {
    const char* name;
    const char* oldSection;
    const char* oldEnd;
    const char* modernSection;
    const char* body;        // printf format of the lines between, given two coordinates
    const char* modernBody;  // the same in today's dialect, which gives a POI's position as Data0=
};

// The lines are those of the example: about 70 bytes a region.
constexpr SShape kShapes[] = {
    {"one-point POIs", "[RGN10]", "[END-RGN10]", "[POI]", "Type=0x2f01\r\nLabel=X\r\nOrigin0=(%.5f,%.5f)\r\n",
     "Type=0x2f01\r\nLabel=X\r\nData0=(%.5f,%.5f)\r\n"},
    {"two-point lines", "[RGN40]", "[END-RGN40]", "[POLYLINE]", "Type=0x1\r\nData0=(%.5f,%.5f),(%.5f,%.5f)\r\n",
     "Type=0x1\r\nData0=(%.5f,%.5f),(%.5f,%.5f)\r\n"},
    {"POIs with a bad line", "[RGN10]", "[END-RGN10]", "[POI]", "Type=0x2f01\r\nbad\r\nOrigin0=(%.5f,%.5f)\r\n",
     "Type=0x2f01\r\nbad\r\nData0=(%.5f,%.5f)\r\n"},
};

void WriteMap(const std::string& path, const SShape& shape, bool modern, uint64_t targetBytes) {
    std::unique_ptr<std::FILE, SFileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) throw std::runtime_error("cannot write " + path);
    std::string text =
        "[IMG ID]\r\nID=1\r\nName=Tiny\r\nLevels=2\r\nLevel0=24\r\nLevel1=20\r\nZoom0=0\r\nZoom1=1\r\n[END-IMG ID]\r\n\r\n";
    uint64_t written = 0;
    char body[256];
    for (uint64_t i = 0; written < targetBytes; ++i) {
        const double lat = 49.0 + static_cast<double>(i % 100000) * 1e-5;
        const double lon = 19.0 + static_cast<double>(i / 100000) * 1e-3;
        std::snprintf(body, sizeof body, modern ? shape.modernBody : shape.body, lat, lon, lat + 1e-4, lon + 1e-4);
        text += modern ? shape.modernSection : shape.oldSection;
        text += "\r\n";
        text += body;
        text += modern ? "[END]" : shape.oldEnd;
        text += "\r\n\r\n";
        if (text.size() > (1 << 20)) {
            std::fwrite(text.data(), 1, text.size(), file.get());
            written += text.size();
            text.clear();
        }
    }
    std::fwrite(text.data(), 1, text.size(), file.get());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == kChildFlag) return RunLoadChild(argv[2]);
    uint64_t sizeMb = 100;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg.rfind("--size=", 0) == 0) {
            sizeMb = std::strtoull(argv[i] + 7, nullptr, 10);
        } else {
            std::fprintf(stderr, "usage: TinyRegionMemoryBench [--size=MB]\n");
            return 2;
        }
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "karteo-tiny-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    const std::filesystem::path dir = pattern;
    int failed = 0;
    std::printf("%-22s %-7s %9s %10s %11s %11s %9s\n", "map", "dialect", "file MB", "regions", "peak/file",
                "load/file", "B/region");
    for (const SShape& shape : kShapes) {
        for (const bool modern : {false, true}) {
            const std::string path = (dir / "tiny.mp").string();
            WriteMap(path, shape, modern, sizeMb * 1000000);
            const double bytes = static_cast<double>(std::filesystem::file_size(path));
            const SLoad load = LoadInChild(path);
            std::filesystem::remove(path);
            if (!load.ok) {
                std::printf("%-22s %-7s the load failed\n", shape.name, modern ? "modern" : "old");
                ++failed;
                continue;
            }
            const double peak = static_cast<double>(load.peakKb) * 1024;
            const double grown = static_cast<double>(load.peakKb - load.beforeKb) * 1024;
            std::printf("%-22s %-7s %9.1f %10u %11.2f %11.2f %9.0f\n", shape.name, modern ? "modern" : "old",
                        bytes / 1e6, load.regions, peak / bytes, grown / bytes,
                        grown / static_cast<double>(load.regions));
        }
    }
    std::filesystem::remove_all(dir);
    return failed == 0 ? 0 : 1;
}
