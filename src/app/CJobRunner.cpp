#include "app/CJobRunner.h"

#include <exception>
#include <memory>
#include <new>
#include <system_error>
#include <utility>

#include "app/CDocumentCommands.h"
#include "app/CDocumentFile.h"
#include "app/ILoadJobHost.h"
#include "app/StatusTexts.h"
#include "io/CErrorLog.h"
#include "io/CFileFormat.h"
#include "model/CMap.h"
#include "model/MapLock.h"
#include "platform/ICursors.h"
#include "platform/IPrompts.h"
#include "platform/IStatusSink.h"
#include "platform/JobFlags.h"

CJobRunner::~CJobRunner() {
    if (!m_thread.joinable()) return;
    StopRequestFlag() = true;
    m_thread.join();
}

void CJobRunner::StartLoad(const std::vector<std::string>& names, bool open) {
    if (m_thread.joinable()) StopLoad();
    StopRequestFlag() = false;
    BusyFlag() = true;
    m_host.UpdateCommands();

    if (open && !m_commands.NewMap()) {
        BusyFlag() = false;
        m_host.UpdateCommands();
        return;
    }

    CLoadJob job = CLoadJob::Create(names, open);
    m_threadDone = false;
    try {
        m_thread = std::thread(&CJobRunner::Run, this, std::move(job));
    } catch (const std::system_error&) {
        m_threadDone = true;
        Prompts().ErrorBox("Internal error.");
        BusyFlag() = false;
        m_host.UpdateCommands();
    }
}

void CJobRunner::StopLoad() {
    StopRequestFlag() = true;
    // The window's events are served meanwhile; one of them may itself end the wait.
    while (m_thread.joinable() && !m_threadDone) m_host.ProcessEventsUntilWoken();
    if (m_thread.joinable()) m_thread.join();
    // The request was for that job only; left set, it would cut short every later
    // render pass, which polls the same flag.
    StopRequestFlag() = false;
}

void CJobRunner::Run(CLoadJob job) {
    Cursors().ShowWaitCursor();
    ErrorLog().ClearLog();
    const auto start = std::chrono::steady_clock::now();

    bool loaded = false;
    try {
        loaded = LoadAll(job);
    } catch (const std::bad_alloc&) {
        ErrorLog().Message("Not enough memory.");
        FailureEnd();
    } catch (const std::exception& e) {
        // An exception must not end the program from this thread: the load fails.
        ErrorLog().Message("%s", e.what());
        FailureEnd();
    }
    if (loaded) SuccessEnd(start);

    Cursors().RestoreCursor();
    m_threadDone = true;
    m_host.WakeUp();
}

// False when the job ended early (its end has been run then).
bool CJobRunner::LoadAll(const CLoadJob& job) {
    CErrorLog& log = ErrorLog();
    for (size_t index = 0; index < job.paths.size(); ++index) {
        const std::string& path = job.paths[index];
        if (index != 0) log.Message("%s", "");
        log.Message("Loading map from file '%s'...", path.c_str());

        auto map = std::make_unique<CMap>();
        bool native = false;
        // The window draws the map at once.
        if (!LoadFile(path, *map, native, true)) {
            FailureEnd();
            return false;
        }
        if (job.open) m_host.AddRecentFile(path);

        if (index == 0 && job.open) {
            const CMapLockGuard lock(MapLock());
            m_document.Swap(*map);
            m_file.Set(path, native);
        } else if (index == 0) {
            if (!m_host.PerformAddMap(*map)) {
                QuietEnd();
                return false;
            }
        } else {
            const CMapLockGuard lock(MapLock());
            m_document.Merge(*map);
        }
        // After a swap the private map holds the old document, freed here.
        map.reset();
    }
    return true;
}

void CJobRunner::SuccessEnd(std::chrono::steady_clock::time_point start) {
    CErrorLog& log = ErrorLog();
    const unsigned warnings = log.GetWarningCount();
    if (warnings != 0) log.Message("%d warning(s).", static_cast<int>(warnings));
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    log.Message("Load time %.2f s.", elapsed.count() * 0.001);

    bool hasExtent = false;
    {
        const CMapLockGuard lock(MapLock());
        hasExtent = !m_document.bounds.IsEmpty();
    }
    // Not busy before the fit: its render is the one that shows the loaded map (the
    // refresh after it does not draw again; on a huge map a render costs seconds).
    BusyFlag() = false;
    if (hasExtent) m_host.FitViewToMap();
    m_host.RefreshAfterLoad();
    SetStatusText(ReadyText(warnings));
}

void CJobRunner::FailureEnd() {
    const bool stopped = IsStopRequested();
    // The log is written before the busy flag clears: from then on the window may read it.
    if (stopped)
        ErrorLog().Message("Loading was terminated by user request.");
    else
        ErrorLog().Message("ERROR: loading has terminated.");
    m_host.ClearStatus();
    SetIdle();
    if (!stopped) m_host.ShowErrorLog();
}

void CJobRunner::QuietEnd() {
    m_host.ClearStatus();
    SetIdle();
}

void CJobRunner::SetIdle() {
    BusyFlag() = false;
    m_host.UpdateCommands();
}
