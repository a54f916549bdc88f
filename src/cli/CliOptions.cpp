#include "cli/CliOptions.h"

#include <string_view>

bool ParseCliOptions(std::span<char* const> args, bool takesOutput, SCliOptions& options, std::string& error) {
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            options.files.emplace_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--quiet" || arg == "-q") {
            options.quiet = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (takesOutput && (arg == "-o" || arg == "--output")) {
            if (i + 1 == args.size()) {
                error = "option '" + std::string(arg) + "' needs a file name";
                return false;
            }
            if (!options.output.empty()) {
                error = "only one output file may be given";
                return false;
            }
            options.output = args[++i];
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            return false;
        }
    }
    return true;
}
