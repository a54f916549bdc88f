#include "cli/CliSupport.h"

#include <unistd.h>

#include "cli/CInterruptStop.h"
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

int UsageError(std::string_view command, const std::string& message) {
    if (command.empty()) {
        std::fprintf(stderr, "karteo-cli: %s (see karteo-cli --help)\n", message.c_str());
    } else {
        const std::string name(command);
        std::fprintf(stderr, "karteo-cli: %s: %s (see karteo-cli %s --help)\n", name.c_str(), message.c_str(),
                     name.c_str());
    }
    return kExitFailed;
}

int CommandError(std::string_view command, const std::string& message) {
    std::fprintf(stderr, "karteo-cli: %s: %s\n", std::string(command).c_str(), message.c_str());
    return kExitFailed;
}

int WrittenExitStatus(bool strict, bool warned) { return strict && warned ? kExitWarnings : kExitClean; }

std::unique_ptr<CProgressBar> MakeProgressBar(bool quiet) {
    if (quiet || isatty(STDERR_FILENO) == 0) return nullptr;
    return std::make_unique<CProgressBar>(stderr);
}

CLoadSequence::EResult LoadWithProgress(CMap& document, const std::vector<std::string>& files, bool quiet) {
    const CInterruptStop interrupt;
    const auto bar = MakeProgressBar(quiet);
    return CLoadSequence(document).Run(files);
}
