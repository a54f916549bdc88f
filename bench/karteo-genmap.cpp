// karteo-genmap: writes a generated Polish map of a given size to a file and prints
// what it holds, for benchmarks, tests and trying the editor on large maps.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "generator/CMapGenerator.h"

namespace {

struct SFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

void PrintUsage(std::FILE* out) {
    std::fputs(
        "usage: karteo-genmap [--seed N] [--faults] [--dialect old|modern] SIZE OUT.mp\n"
        "  SIZE     bytes, or with a suffix k, M or G (powers of 1000)\n"
        "  --seed   another map of the same kind (default 1)\n"
        "  --faults plant a few bad lines whose warnings are listed\n"
        "  --dialect old writes [RGN10]..[RGN80] sections (the default); modern writes\n"
        "           [POI], [POLYLINE] and [POLYGON] with EndLevel and routing keys\n",
        out);
}

// "200M" and the like; 0 when the text is no size.
uint64_t ParseSize(std::string_view text) {
    char* end = nullptr;
    const std::string s(text);
    const double value = std::strtod(s.c_str(), &end);
    const std::string_view suffix(end);
    double scale = 1;
    if (suffix == "k" || suffix == "K") scale = 1e3;
    else if (suffix == "M") scale = 1e6;
    else if (suffix == "G") scale = 1e9;
    else if (!suffix.empty()) return 0;
    return value > 0 ? static_cast<uint64_t>(value * scale) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    CMapGenerator::SOptions options;
    std::string size;
    std::string output;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintUsage(stdout);
            return 0;
        }
        if (arg == "--faults") {
            options.faults = true;
        } else if (arg == "--dialect" && i + 1 < argc) {
            const std::string_view dialect = argv[++i];
            if (dialect != "old" && dialect != "modern") {
                std::fprintf(stderr, "karteo-genmap: unknown dialect '%s'\n", argv[i]);
                return 2;
            }
            options.modern = dialect == "modern";
        } else if (arg == "--seed" && i + 1 < argc) {
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "karteo-genmap: unknown option '%s'\n", argv[i]);
            return 2;
        } else if (size.empty()) {
            size = arg;
        } else if (output.empty()) {
            output = arg;
        } else {
            PrintUsage(stderr);
            return 2;
        }
    }
    options.targetBytes = ParseSize(size);
    if (options.targetBytes == 0 || output.empty()) {
        PrintUsage(stderr);
        return 2;
    }
    std::unique_ptr<std::FILE, SFileCloser> file(std::fopen(output.c_str(), "wb"));
    if (!file) {
        std::fprintf(stderr, "karteo-genmap: cannot create '%s'\n", output.c_str());
        return 2;
    }
    bool writeFailed = false;
    const SGeneratedMapStats stats = CMapGenerator(options).Generate([&](std::string_view chunk) {
        if (std::fwrite(chunk.data(), 1, chunk.size(), file.get()) != chunk.size()) writeFailed = true;
    });
    if (std::fclose(file.release()) != 0 || writeFailed) {
        std::fprintf(stderr, "karteo-genmap: cannot write '%s'\n", output.c_str());
        return 2;
    }
    std::printf("bytes %llu\n", static_cast<unsigned long long>(stats.bytes));
    std::printf("regions %u %u %u %u\n", stats.regions[0], stats.regions[1], stats.regions[2], stats.regions[3]);
    std::printf("elements %llu\n", static_cast<unsigned long long>(stats.elements));
    std::printf("origins %llu\n", static_cast<unsigned long long>(stats.origins));
    std::printf("points %llu\n", static_cast<unsigned long long>(stats.points));
    std::printf("max_points %u\n", stats.maxPoints);
    std::printf("holes %u\n", stats.holes);
    for (const std::string& warning : stats.warnings) std::printf("expect %s\n", warning.c_str());
    return 0;
}
