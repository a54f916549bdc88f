#include "cli/CSaveSequence.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "formats/geojson/CGeoJsonWriter.h"
#include "io/CErrorLog.h"
#include "io/Printf.h"
#include "io/SafeSave.h"
#include "model/CMap.h"
#include "model/MapLock.h"
#include "platform/IPrompts.h"
#include "platform/IStatusSink.h"

namespace {

bool ExtensionIs(const std::string& path, std::string_view extension) {
    std::string actual = std::filesystem::path(path).extension().string();
    for (char& c : actual)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return actual == extension;
}

// Through the same safe save as Polish files: an old file survives a failed export.
bool WriteGeoJson(const CMap& document, const std::string& path, std::string& error) {
    CSafeFileWriter out;
    if (!out.Open(path)) {
        error = StrPrintf("Can't open file\n%s.", path.c_str());
        return false;
    }
    if (CGeoJsonWriter(out).Write(document) && out.Commit()) return true;
    error = StrPrintf("Can't write file\n%s.\n%s.\nThe file has not been changed.", path.c_str(),
                      std::error_code(out.LastError(), std::generic_category()).message().c_str());
    return false;
}

}  // namespace

bool CSaveSequence::FormatOf(const std::string& path, EFormat& format) {
    if (ExtensionIs(path, ".mp") || ExtensionIs(path, ".txt")) {
        format = EFormat::Polish;
        return true;
    }
    if (ExtensionIs(path, ".geojson") || ExtensionIs(path, ".json")) {
        format = EFormat::GeoJson;
        return true;
    }
    return false;
}

bool CSaveSequence::Run(CMap& document, const std::string& name, EFormat format) {
    const std::string path = std::filesystem::absolute(name).lexically_normal().string();
    const auto start = std::chrono::steady_clock::now();
    CErrorLog& log = ErrorLog();
    log.ClearLog();
    log.Message("Saving map to file '%s'...", path.c_str());
    SetStatusText("Saving map...");
    std::string error;
    bool written = false;
    {
        const CMapLockGuard lock(MapLock());
        written = format == EFormat::Polish ? SaveMapFile(document, path, error) : WriteGeoJson(document, path, error);
    }
    SetStatusText("");
    if (!written) {
        Prompts().ErrorBox(error);
        return false;
    }
    if (log.GetWarningCount() != 0) log.Message("%d warning(s).", static_cast<int>(log.GetWarningCount()));
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    log.Message("Save time %.2f s", static_cast<double>(elapsed.count()) * 0.001);
    SetStatusText(log.GetWarningCount() != 0 ? "Ready*" : "Ready");
    return true;
}
