#pragma once

// Fakes of the window and the platform for the shell's logic tests, and a tiny file
// format whose files say what the loader is to do.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/app/TestFormat.h"
#include "app/IDocumentHost.h"
#include "app/ILoadJobHost.h"
#include "app/IMapSaver.h"
#include "platform/IPrompts.h"
#include "platform/ISettingsStore.h"
#include "platform/IStatusSink.h"

class CRecentFiles;
class CUndoStack;
class CMap;

// A store in memory that keeps the kind of every value, so that wrong kinds can be tested.
class CMemorySettingsStore final : public ISettingsStore {
public:
    using Value = std::variant<uint32_t, std::string>;

    bool available = true;
    std::map<std::string, Value, std::less<>> values;

    bool IsAvailable() const override { return available; }
    std::optional<uint32_t> ReadNumber(std::string_view name) const override;
    std::optional<std::string> ReadString(std::string_view name) const override;
    void WriteNumber(std::string_view name, uint32_t value) override { values[std::string(name)] = value; }
    void WriteString(std::string_view name, std::string_view value) override {
        values[std::string(name)] = std::string(value);
    }
};

// Scripted answers; records every box shown. Installed for its lifetime.
class CFakePrompts final : public IPrompts {
public:
    CFakePrompts() : m_previous(InstallPrompts(this)) {}
    ~CFakePrompts() override { InstallPrompts(m_previous); }

    void MessageBox(const std::string& text, const std::string&) override { Record("message: " + text); }
    void ErrorBox(const std::string& text) override { Record("error: " + text); }
    bool AskYesNo(const std::string& text, const std::string&) override;
    EAnswer AskYesNoCancel(const std::string& text, const std::string&) override;

    std::vector<std::string> Shown() const;

    std::atomic<bool> yes{true};
    std::atomic<EAnswer> answer{EAnswer::No};

private:
    void Record(std::string line);

    mutable std::mutex m_mutex;
    std::vector<std::string> m_shown;
    IPrompts* m_previous;
};

// Every status text and percent, in order. Installed for its lifetime.
class CRecordingStatusSink final : public IStatusSink {
public:
    CRecordingStatusSink() : m_previous(InstallStatusSink(this)) {}
    ~CRecordingStatusSink() override { InstallStatusSink(m_previous); }
    void SetStatusText(std::string_view text) override;
    void SetProgress(int) override {}
    std::vector<std::string> Texts() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_texts;
    IStatusSink* m_previous;
};

// The main window as the job and the document commands see it: records the calls and
// does what the real window does with the logic objects it is given.
class CFakeWindow final : public ILoadJobHost, public IDocumentHost {
public:
    CFakeWindow(CRecentFiles& recent, CUndoStack& history, CMap& document)
        : m_recent(recent), m_history(history), m_document(document) {}

    // ILoadJobHost
    void UpdateCommands() override { Record("UpdateCommands"); }
    void AddRecentFile(const std::string& path) override;
    bool PerformAddMap(CMap& loaded) override;
    void FitViewToMap() override { Record("FitViewToMap"); }
    void RefreshAfterLoad() override { Record("RefreshAfterLoad"); }
    void ClearStatus() override { Record("ClearStatus"); }
    void ShowErrorLog() override { Record("ShowErrorLog"); }
    void ProcessEventsUntilWoken() override;
    void WakeUp() override;

    // IDocumentHost
    void RefreshTitle() override { Record("RefreshTitle"); }
    void ResetTools() override { Record("ResetTools"); }
    void HideMiniMapImage() override { Record("HideMiniMapImage"); }
    void RefreshView() override { Record("RefreshView"); }
    std::optional<std::string> AskSaveFileName(const std::string& preset) override;

    std::vector<std::string> Calls() const;
    int Count(const std::string& call) const;
    void ClearCalls();
    // Waits (at most some seconds) until jobs have woken the window this many times in all.
    bool WaitForWakeUps(int count);

    std::optional<std::string> saveName;  // the save dialog's answer

private:
    void Record(std::string call);

    CRecentFiles& m_recent;
    CUndoStack& m_history;
    CMap& m_document;
    mutable std::mutex m_mutex;
    std::condition_variable m_woken;
    bool m_wake = false;
    int m_wakeUps = 0;
    std::vector<std::string> m_calls;
};

// Records what would be saved; fails on demand.
class CFakeSaver final : public IMapSaver {
public:
    bool Open(const std::string& path, std::string& error) override;
    bool Write(CMap& map, std::string& error) override;

    bool canOpen = true;
    std::string openError;  // the refusal text; by default the one for a folder that takes no file
    bool canWrite = true;
    bool warn = false;  // the write logs a warning
    std::vector<std::string> opened;
    int writes = 0;
};
