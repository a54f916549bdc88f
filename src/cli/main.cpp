#include <cstdio>
#include <string_view>

#include "cli/CheckCommand.h"
#include "cli/CliSupport.h"
#include "cli/ConvertCommand.h"
#include "cli/RenderCommand.h"
#include "platform/IImageDecoder.h"
#include "qt/CQtImageDecoder.h"

namespace {

struct SCommand {
    std::string_view name;
    int (*run)(int argc, char** argv);
};

// Each command gets its own name as argv[0].
constexpr SCommand kCommands[] = {
    {"check", RunCheckCommand},
    {"convert", RunConvertCommand},
    {"render", RunRenderCommand},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintUsage(stderr);
        return kExitFailed;
    }
    const std::string_view command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        PrintUsage(stdout);
        return kExitClean;
    }
    // Calibrated raster maps decode their images through Qt's image reader.
    CQtImageDecoder decoder;
    InstallImageDecoder(&decoder);
    for (const SCommand& c : kCommands) {
        if (c.name != command) continue;
        const int result = c.run(argc - 1, argv + 1);
        InstallImageDecoder(nullptr);
        return result;
    }
    InstallImageDecoder(nullptr);
    std::fprintf(stderr, "karteo-cli: unknown command '%s' (see karteo-cli --help)\n", argv[1]);
    return kExitFailed;
}
