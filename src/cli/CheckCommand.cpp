#include "cli/CheckCommand.h"

#include <span>

#include "cli/CLoadSequence.h"
#include "cli/CStdinCopy.h"
#include "cli/CliHelp.h"
#include "cli/CliOptions.h"
#include "cli/CliSupport.h"
#include "io/CErrorLog.h"
#include "io/CFileFormat.h"
#include "model/CMap.h"

int RunCheckCommand(int argc, char** argv) {
    SCliOptions options;
    std::string error;
    if (!ParseCliOptions(std::span<char* const>(argv + 1, static_cast<size_t>(argc - 1)), SCommandSpec{}, options, error))
        return UsageError("check", error);
    if (options.help) {
        PrintCommandHelp("check", stdout);
        return kExitClean;
    }
    if (options.files.empty()) return UsageError("check", "no input files");
    CStdinCopy stdinCopy;
    if (!stdinCopy.Substitute(options.files, error)) return CommandError("check", error);

    RegisterAllFileFormats();
    CMap document;
    const CLoadSequence::EResult result = LoadWithProgress(document, options.files, options.quiet);
    // The log is the command's result, so it goes to standard output.
    PrintLog(stdout);
    if (result != CLoadSequence::EResult::Loaded) return kExitFailed;
    return ErrorLog().GetWarningCount() != 0 ? kExitWarnings : kExitClean;
}
