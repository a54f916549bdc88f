#include "AppFakes.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "app/CRecentFiles.h"
#include "edit/CUndoStack.h"
#include "edit/actions/region/CAddMapAction.h"
#include "io/CErrorLog.h"
#include "io/Printf.h"
#include "model/CMap.h"

std::optional<uint32_t> CMemorySettingsStore::ReadNumber(std::string_view name) const {
    const auto found = values.find(name);
    if (found == values.end() || !std::holds_alternative<uint32_t>(found->second)) return std::nullopt;
    return std::get<uint32_t>(found->second);
}

std::optional<std::string> CMemorySettingsStore::ReadString(std::string_view name) const {
    const auto found = values.find(name);
    if (found == values.end() || !std::holds_alternative<std::string>(found->second)) return std::nullopt;
    return std::get<std::string>(found->second);
}

bool CFakePrompts::AskYesNo(const std::string& text, const std::string&) {
    Record("yes/no: " + text);
    return yes;
}

EAnswer CFakePrompts::AskYesNoCancel(const std::string& text, const std::string&) {
    Record("yes/no/cancel: " + text);
    return answer;
}

std::vector<std::string> CFakePrompts::Shown() const {
    const std::lock_guard lock(m_mutex);
    return m_shown;
}

void CFakePrompts::Record(std::string line) {
    const std::lock_guard lock(m_mutex);
    m_shown.push_back(std::move(line));
}

void CRecordingStatusSink::SetStatusText(std::string_view text) {
    const std::lock_guard lock(m_mutex);
    m_texts.emplace_back(text);
}

std::vector<std::string> CRecordingStatusSink::Texts() const {
    const std::lock_guard lock(m_mutex);
    return m_texts;
}

void CFakeWindow::AddRecentFile(const std::string& path) {
    Record("AddRecentFile " + path);
    const std::lock_guard lock(m_mutex);
    m_recent.AddRecentFile(path);
}

bool CFakeWindow::PerformAddMap(CMap& loaded) {
    Record("PerformAddMap");
    const std::lock_guard lock(m_mutex);
    return m_history.Perform(std::make_unique<CAddMapAction>(m_document, loaded));
}

void CFakeWindow::ProcessEventsUntilWoken() {
    std::unique_lock lock(m_mutex);
    m_woken.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_wake; });
    m_wake = false;
}

void CFakeWindow::WakeUp() {
    {
        const std::lock_guard lock(m_mutex);
        m_wake = true;
        ++m_wakeUps;
        m_calls.emplace_back("WakeUp");
    }
    m_woken.notify_all();
}

bool CFakeWindow::WaitForWakeUps(int count) {
    std::unique_lock lock(m_mutex);
    return m_woken.wait_for(lock, std::chrono::seconds(20), [&] { return m_wakeUps >= count; });
}

std::optional<std::string> CFakeWindow::AskSaveFileName(const std::string& preset) {
    Record("AskSaveFileName " + preset);
    return saveName;
}

std::vector<std::string> CFakeWindow::Calls() const {
    const std::lock_guard lock(m_mutex);
    return m_calls;
}

int CFakeWindow::Count(const std::string& call) const {
    const std::lock_guard lock(m_mutex);
    return static_cast<int>(std::count(m_calls.begin(), m_calls.end(), call));
}

void CFakeWindow::ClearCalls() {
    const std::lock_guard lock(m_mutex);
    m_calls.clear();
}

void CFakeWindow::Record(std::string call) {
    const std::lock_guard lock(m_mutex);
    m_calls.push_back(std::move(call));
}

bool CFakeSaver::Open(const std::string& path, std::string& error) {
    opened.push_back(path);
    if (!canOpen) error = openError.empty() ? StrPrintf("Can't open file\n%s.", path.c_str()) : openError;
    return canOpen;
}

bool CFakeSaver::Write(CMap& map, std::string& error) {
    ++writes;
    if (warn) ErrorLog().Warning("Write error: 0x%x.", 28u);
    if (!canWrite) {
        error = "Can't write file.";
        return false;
    }
    map.NewFile(opened.back(), false);
    return true;
}
