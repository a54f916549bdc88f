#include "cli/CliHelp.h"

#include "KarteoVersion.h"

namespace {

struct SCommandHelp {
    std::string_view name;
    const char* text;
};

constexpr SCommandHelp kHelp[] = {
    {"check",
     "usage: karteo-cli check [-q] FILE...\n"
     "\n"
     "Loads the files as the editor's Open does (the first is the map, the others are\n"
     "merged into it) and prints the error log on standard output. FILE '-' is\n"
     "standard input.\n"
     "\n"
     "  -q, --quiet  no progress bar on a terminal\n"
     "  -h, --help   this text\n"
     "\n"
     "Exit status: 0 without warnings, 1 with warnings, 2 when a file could not be\n"
     "loaded or the arguments are wrong.\n"},
    {"convert",
     "usage: karteo-cli convert [-q] [--strict] FILE... -o OUT\n"
     "\n"
     "Loads the files as check does and writes the map. The extension of OUT names the\n"
     "format: .mp or .txt is a Polish map, .geojson or .json is RFC 7946 GeoJSON. OUT\n"
     "'-' writes GeoJSON to standard output. The error log goes to standard error.\n"
     "\n"
     "  -o, --output OUT  the file to write; an existing file is replaced only once\n"
     "                    the new one is complete\n"
     "  --strict          exit 1 when there were warnings\n"
     "  -q, --quiet       no progress bar on a terminal\n"
     "  -h, --help        this text\n"
     "\n"
     "Exit status: 0 when OUT was written (1 with --strict and warnings), 2 when it\n"
     "was not or the arguments are wrong.\n"},
    {"render",
     "usage: karteo-cli render [options] FILE... -o OUT\n"
     "\n"
     "Loads the files as check does and draws the map as the editor does. The\n"
     "extension of OUT names the format: .png, .jpg or .jpeg, .bmp, .tif or .tiff,\n"
     ".webp, or the vector formats .svg and .pdf. The error log goes to standard\n"
     "error.\n"
     "\n"
     "  -o, --output OUT   the picture to write\n"
     "  --size WxH         picture size in pixels (default 1024x768)\n"
     "  --scale M          metres per pixel; without it the whole map is fitted\n"
     "  --center LAT,LON   centre of the picture, in degrees\n"
     "  --level N          draw level N (default 0)\n"
     "  --no-labels        leave labels out\n"
     "  --opaque           fill polygons solidly instead of transparently\n"
     "  --grid             draw the coordinate grid\n"
     "  --ruler            draw the ruler\n"
     "  --compression N    PNG compression from 0 (fastest) to 9 (smallest), default 1\n"
     "  --strict           exit 1 when there were warnings\n"
     "  -q, --quiet        no progress bar on a terminal\n"
     "  -h, --help         this text\n"
     "\n"
     "Exit status: 0 when OUT was written (1 with --strict and warnings), 2 when it\n"
     "was not or the arguments are wrong.\n"},
};

}  // namespace

void PrintUsage(std::FILE* out) {
    std::fputs(
        "usage: karteo-cli check [-q] FILE...\n"
        "       karteo-cli convert [-q] [--strict] FILE... -o OUT.mp|OUT.txt|OUT.geojson\n"
        "       karteo-cli render [options] FILE... -o OUT.png|.jpg|.bmp|.tif|.webp|.svg|.pdf\n"
        "       karteo-cli help COMMAND | --help | --version\n"
        "\n"
        "  check    loads the files as the editor's Open does (the first is the map,\n"
        "           the others are merged into it) and prints the error log.\n"
        "  convert  loads the files the same way and writes the map as Polish text or\n"
        "           GeoJSON.\n"
        "  render   loads the files the same way and draws the map into a picture.\n"
        "\n"
        "'karteo-cli COMMAND --help' tells the options of each command.\n",
        out);
}

bool PrintCommandHelp(std::string_view command, std::FILE* out) {
    for (const SCommandHelp& help : kHelp) {
        if (help.name != command) continue;
        std::fputs(help.text, out);
        return true;
    }
    return false;
}

void PrintVersion(std::FILE* out) {
    std::fputs("karteo-cli " KARTEO_VERSION "\n"
               "License GPL-3.0-or-later: GNU GPL version 3 or later.\n",
               out);
}
