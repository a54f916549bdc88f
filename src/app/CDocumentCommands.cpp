#include "app/CDocumentCommands.h"

#include <chrono>

#include "app/CDocumentFile.h"
#include "app/CRecentFiles.h"
#include "app/IDocumentHost.h"
#include "app/IMapSaver.h"
#include "app/StatusTexts.h"
#include "edit/CSelection.h"
#include "edit/CUndoStack.h"
#include "io/CErrorLog.h"
#include "io/Printf.h"
#include "model/CMap.h"
#include "model/MapLock.h"
#include "platform/ICursors.h"
#include "platform/IPrompts.h"
#include "platform/IStatusSink.h"

bool CDocumentCommands::NewMap() {
    if (!SavePrompt()) return false;
    m_.history.ClearHistory();
    m_.history.ClearModified();
    m_.host.ResetTools();
    // The reset below frees every region, and the selection points into them.
    m_.selection.Clear();

    m_.file.Clear();
    m_.host.RefreshTitle();
    m_.host.HideMiniMapImage();
    m_.host.ClearStatus();
    {
        const CWaitCursor wait;
        const CMapLockGuard lock(MapLock());
        m_.document.Reset();
    }
    m_.host.RefreshView();
    ErrorLog().ClearLog();
    m_.host.UpdateCommands();
    return true;
}

bool CDocumentCommands::SavePrompt() {
    if (!m_.history.IsModified()) return true;
    switch (Prompts().AskYesNoCancel("The map is modified.\nDo you want to save it?", "Save")) {
        case EAnswer::Cancel: return false;
        case EAnswer::No: return true;
        case EAnswer::Yes: break;
    }
    if (m_.file.IsNative())
        SaveMap(m_.file.Path());
    else
        SaveMapAs();
    return true;
}

void CDocumentCommands::SaveMapAs() {
    if (const auto path = m_.host.AskSaveFileName(m_.file.Path())) SaveMap(*path);
}

void CDocumentCommands::SaveMap(const std::string& path) {
    const CWaitCursor wait;
    const auto start = std::chrono::steady_clock::now();
    std::string refusal;
    if (!m_.saver.Open(path, refusal)) {
        Prompts().ErrorBox(refusal);
        return;
    }

    m_.recent.AddRecentFile(path);
    const bool wasNative = m_.file.IsNative();
    m_.file.SetNative(true);
    CErrorLog& log = ErrorLog();
    log.ClearLog();
    log.Message("Saving map to file '%s'...", path.c_str());
    SetStatusText(kStatusSaving);

    std::string error;
    bool written = false;
    {
        const CMapLockGuard lock(MapLock());
        written = m_.saver.Write(m_.document, error);
    }

    if (log.GetWarningCount() != 0) log.Message("%d warning(s).", static_cast<int>(log.GetWarningCount()));
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    log.Message("Save time %.2f s", elapsed.count() * 0.001);

    if (written) {
        m_.history.ClearHistory();
        m_.history.ClearModified();
        m_.file.Set(path, true);
    } else {
        // Nothing was saved: the map stays modified and Save keeps its old target.
        m_.file.SetNative(wasNative);
    }
    m_.host.RefreshTitle();
    m_.host.UpdateCommands();
    SetStatusText(ReadyText(log.GetWarningCount()));
    if (!written) Prompts().ErrorBox(error);
}
