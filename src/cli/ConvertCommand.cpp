#include "cli/ConvertCommand.h"

#include <span>

#include "cli/CInterruptStop.h"
#include "cli/CLoadSequence.h"
#include "cli/CProgressBar.h"
#include "cli/CSaveSequence.h"
#include "cli/CStdinCopy.h"
#include "cli/CliHelp.h"
#include "cli/CliOptions.h"
#include "cli/CliSupport.h"
#include "io/CErrorLog.h"
#include "io/CFileFormat.h"
#include "model/CMap.h"

int RunConvertCommand(int argc, char** argv) {
    SCliOptions options;
    std::string error;
    const SCommandSpec spec{.takesOutput = true, .takesStrict = true, .extra = {}};
    if (!ParseCliOptions(std::span<char* const>(argv + 1, static_cast<size_t>(argc - 1)), spec, options, error))
        return UsageError("convert", error);
    if (options.help) {
        PrintCommandHelp("convert", stdout);
        return kExitClean;
    }
    if (options.files.empty()) return UsageError("convert", "no input files");
    if (options.output.empty()) return UsageError("convert", "no output file: give -o OUT.mp or -o OUT.geojson");
    CSaveSequence::EFormat format{};
    if (!CSaveSequence::FormatOf(options.output, format))
        return UsageError("convert", "cannot tell the output format of '" + options.output +
                                         "': use .mp or .txt (Polish) or .geojson (GeoJSON)");
    CStdinCopy stdinCopy;
    if (!stdinCopy.Substitute(options.files, error)) return CommandError("convert", error);

    RegisterAllFileFormats();
    CMap document;
    const auto bar = MakeProgressBar(options.quiet);
    CLoadSequence::EResult result;
    {
        const CInterruptStop interrupt;
        result = CLoadSequence(document).Run(options.files);
    }
    // Standard output may be the converted map; the log is a side note.
    if (bar) bar->Erase();
    PrintLog(stderr);
    if (result != CLoadSequence::EResult::Loaded) return kExitFailed;
    bool warned = ErrorLog().GetWarningCount() != 0;

    const bool written = CSaveSequence::Run(document, options.output, format);
    if (bar) bar->Erase();
    PrintLog(stderr);
    warned = warned || ErrorLog().GetWarningCount() != 0;
    if (!written) return kExitFailed;
    return WrittenExitStatus(options.strict, warned);
}
