#include "cli/CliOptions.h"

#include <optional>

namespace {

const SOptionSpec* FindExtra(const SCommandSpec& spec, std::string_view name) {
    for (const SOptionSpec& option : spec.extra)
        if (option.name == name) return &option;
    return nullptr;
}

}  // namespace

bool ParseCliOptions(std::span<char* const> args, const SCommandSpec& spec, SCliOptions& options, std::string& error) {
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            options.files.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        if (const size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string_view::npos) {
            name = arg.substr(0, equals);
            inlineValue = arg.substr(equals + 1);
        }
        const bool isSwitch = name == "--quiet" || name == "-q" || name == "--help" || name == "-h" ||
                              (spec.takesStrict && name == "--strict");
        const bool isOutput = spec.takesOutput && (name == "-o" || name == "--output");
        const SOptionSpec* extra = FindExtra(spec, name);
        if (!isSwitch && !isOutput && extra == nullptr) {
            error = "unknown option '" + std::string(name) + "'";
            return false;
        }
        const bool takesValue = isOutput || (extra != nullptr && extra->takesValue);
        if (inlineValue && !takesValue) {
            error = "option '" + std::string(name) + "' takes no value";
            return false;
        }
        if (isSwitch) {
            if (name == "--quiet" || name == "-q")
                options.quiet = true;
            else if (name == "--strict")
                options.strict = true;
            else
                options.help = true;
            continue;
        }
        std::string value;
        if (takesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                error = "option '" + std::string(name) + "' needs " + (isOutput ? "a file name" : "a value");
                return false;
            }
        }
        if (isOutput) {
            if (!options.output.empty()) {
                error = "only one output file may be given";
                return false;
            }
            if (value.empty()) {
                error = "option '" + std::string(name) + "' needs a file name";
                return false;
            }
            options.output = std::move(value);
        } else {
            options.extra.emplace_back(std::string(name), std::move(value));
        }
    }
    return true;
}
