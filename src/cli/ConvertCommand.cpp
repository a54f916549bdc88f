#include "cli/ConvertCommand.h"

#include <span>

#include "cli/CInterruptStop.h"
#include "cli/CLoadSequence.h"
#include "cli/CProgressBar.h"
#include "cli/CSaveSequence.h"
#include "cli/CliOptions.h"
#include "cli/CliSupport.h"
#include "io/CErrorLog.h"
#include "io/CFileFormat.h"
#include "model/CMap.h"

int RunConvertCommand(int argc, char** argv) {
    SCliOptions options;
    std::string error;
    if (!ParseCliOptions(std::span<char* const>(argv + 1, static_cast<size_t>(argc - 1)), true, options, error))
        return UsageError("convert", error);
    if (options.help) {
        PrintUsage(stdout);
        return kExitClean;
    }
    if (options.files.empty()) return UsageError("convert", "no input files");
    if (options.output.empty()) return UsageError("convert", "no output file: give -o OUT.mp or -o OUT.geojson");
    CSaveSequence::EFormat format{};
    if (!CSaveSequence::FormatOf(options.output, format))
        return UsageError("convert", "cannot tell the output format of '" + options.output +
                                         "': use .mp or .txt (Polish) or .geojson (GeoJSON)");

    RegisterAllFileFormats();
    CMap document;
    const auto bar = MakeProgressBar(options.quiet);
    CLoadSequence::EResult result;
    {
        const CInterruptStop interrupt;
        result = CLoadSequence(document).Run(options.files);
    }
    if (bar) bar->Erase();
    PrintLog(stdout);
    if (result != CLoadSequence::EResult::Loaded) return kExitFailed;
    bool warned = ErrorLog().GetWarningCount() != 0;

    const bool written = CSaveSequence::Run(document, options.output, format);
    if (bar) bar->Erase();
    PrintLog(stdout);
    warned = warned || ErrorLog().GetWarningCount() != 0;
    if (!written) return kExitFailed;
    return warned ? kExitWarnings : kExitClean;
}
