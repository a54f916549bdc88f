#include "cli/CLoadSequence.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <new>

#include "io/CErrorLog.h"
#include "io/CFileFormat.h"
#include "model/CMap.h"
#include "model/MapLock.h"
#include "platform/IStatusSink.h"
#include "platform/JobFlags.h"

std::vector<std::string> CLoadSequence::FullPaths(const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    for (const std::string& name : names) {
        std::error_code error;
        std::filesystem::path full = std::filesystem::absolute(name, error);
        std::string path = error ? name : full.lexically_normal().string();
        if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(std::move(path));
    }
    return paths;
}

CLoadSequence::EResult CLoadSequence::Run(const std::vector<std::string>& names) {
    CErrorLog& log = ErrorLog();
    log.ClearLog();
    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::string> paths = FullPaths(names);
    for (size_t index = 0; index < paths.size(); ++index) {
        if (index != 0) log.Message("%s", "");
        log.Message("Loading map from file '%s'...", paths[index].c_str());
        CMap map;
        bool native = false;
        bool loaded = false;
        try {
            loaded = LoadFile(paths[index], map, native);
        } catch (const std::bad_alloc&) {
            // As in the editor: the file fails to load, the program goes on to say so.
            log.Message("Not enough memory.");
        }
        if (!loaded) {
            SetStatusText("No file(s)");
            SetProgress(0);
            if (IsStopRequested()) {
                log.Message("Loading was terminated by user request.");
                return EResult::Stopped;
            }
            log.Message("ERROR: loading has terminated.");
            return EResult::Failed;
        }
        const CMapLockGuard lock(MapLock());
        if (index == 0)
            m_document.Swap(map);
        else
            m_document.Merge(map);
    }
    if (log.GetWarningCount() != 0) log.Message("%d warning(s).", static_cast<int>(log.GetWarningCount()));
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    log.Message("Load time %.2f s.", static_cast<double>(elapsed.count()) * 0.001);
    SetStatusText(log.GetWarningCount() != 0 ? "Ready*" : "Ready");
    return EResult::Loaded;
}
