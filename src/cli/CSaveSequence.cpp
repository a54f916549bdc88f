#include "cli/CSaveSequence.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "formats/geojson/CGeoJsonWriter.h"
#include "io/CErrorLog.h"
#include "io/IByteSink.h"
#include "io/Printf.h"
#include "formats/polish/PolishSave.h"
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
    return SafeWriteFile(path, [&](IByteSink& out) { return CGeoJsonWriter(out).Write(document); }, error);
}

// Standard output as a writer's sink.
class CStdoutSink final : public IByteSink {
public:
    bool Write(const char* data, size_t size) override {
        if (std::fwrite(data, 1, size, stdout) == size) return true;
        m_error = errno;
        return false;
    }
    int LastError() const override { return m_error; }

private:
    int m_error = 0;
};

bool WriteGeoJsonToStdout(const CMap& document, std::string& error) {
    CStdoutSink out;
    if (CGeoJsonWriter(out).Write(document) && std::fflush(stdout) == 0) return true;
    error = StrPrintf("Can't write to standard output.\n%s.",
                      std::error_code(out.LastError() != 0 ? out.LastError() : errno, std::generic_category())
                          .message()
                          .c_str());
    return false;
}

}  // namespace

bool CSaveSequence::FormatOf(const std::string& path, EFormat& format) {
    if (path == kStandardOutput) {
        format = EFormat::GeoJson;
        return true;
    }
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
    const bool toStdout = name == kStandardOutput;
    const std::string path = toStdout ? name : std::filesystem::absolute(name).lexically_normal().string();
    const auto start = std::chrono::steady_clock::now();
    CErrorLog& log = ErrorLog();
    log.ClearLog();
    if (toStdout)
        log.Message("Saving map to standard output...");
    else
        log.Message("Saving map to file '%s'...", path.c_str());
    SetStatusText("Saving map...");
    std::string error;
    bool written = false;
    {
        const CMapLockGuard lock(MapLock());
        if (toStdout)
            written = WriteGeoJsonToStdout(document, error);
        else if (format == EFormat::Polish)
            written = SaveMapFile(document, path, error);
        else
            written = WriteGeoJson(document, path, error);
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
