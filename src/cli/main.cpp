#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <string>
#include <string_view>

#include "cli/CheckCommand.h"
#include "cli/CliHelp.h"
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

// Qt's warnings about its environment (no XDG_RUNTIME_DIR, fonts, plugins) mean nothing to
// a user of the tool, whose own messages say what went wrong; only a fatal one is shown.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) std::fprintf(stderr, "karteo-cli: %s\n", message.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(QuietQtMessages);
    if (argc < 2) {
        PrintUsage(stderr);
        return kExitFailed;
    }
    const std::string_view command = argv[1];
    if (command == "--help" || command == "-h") {
        PrintUsage(stdout);
        return kExitClean;
    }
    if (command == "--version") {
        PrintVersion(stdout);
        return kExitClean;
    }
    if (command == "help") {
        if (argc == 2) {
            PrintUsage(stdout);
            return kExitClean;
        }
        if (PrintCommandHelp(argv[2], stdout)) return kExitClean;
        return UsageError("", "unknown command '" + std::string(argv[2]) + "'");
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
    if (!command.empty() && command[0] == '-') return UsageError("", "unknown option '" + std::string(command) + "'");
    return UsageError("", "unknown command '" + std::string(command) + "'");
}
