#include "cli/CliSupport.h"

#include <unistd.h>

#include <string_view>

#include "cli/CProgressBar.h"
#include "io/CErrorLog.h"

void PrintLog(std::FILE* out) {
    const std::string& text = ErrorLog().Text();
    if (text.empty()) return;
    std::string_view rest = text;
    for (;;) {
        const size_t end = rest.find("\r\n");
        const std::string_view line = rest.substr(0, end);
        std::fwrite(line.data(), 1, line.size(), out);
        std::fputc('\n', out);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 2);
    }
    std::fflush(out);
}

int UsageError(const char* command, const std::string& message) {
    std::fprintf(stderr, "karteo-cli %s: %s (see karteo-cli --help)\n", command, message.c_str());
    return kExitFailed;
}

std::unique_ptr<CProgressBar> MakeProgressBar(bool quiet) {
    if (quiet || isatty(STDERR_FILENO) == 0) return nullptr;
    return std::make_unique<CProgressBar>(stderr);
}

void PrintUsage(std::FILE* out) {
    std::fputs(
        "usage: karteo-cli check [--quiet] FILE...\n"
        "       karteo-cli convert [--quiet] FILE... -o OUT.mp|OUT.txt|OUT.geojson\n"
        "       karteo-cli render FILE... -o OUT.png [options]\n"
        "\n"
        "  check    loads the files as the editor's Open does (the first is the map,\n"
        "           the others are merged into it) and prints the error log.\n"
        "  convert  loads the files the same way and writes the map: OUT.mp or .txt as a\n"
        "           Polish map, OUT.geojson (or .json) as GeoJSON for other GIS tools.\n"
        "  render   loads the files the same way and draws the map into a PNG.\n"
        "\n"
        "  -o, --output OUT  the file that convert writes\n"
        "  -q, --quiet       no progress bar on a terminal\n"
        "  -h, --help        this text\n"
        "\n"
        "Exit status: 0 without warnings, 1 with warnings, 2 when a file could not be\n"
        "loaded or written or the arguments are wrong.\n",
        out);
}
