#include "app/CRecentFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/CSettings.h"
#include "app/IRecentMenu.h"
#include "io/Printf.h"
#include "platform/IPrompts.h"

namespace {

std::string RecentName(std::size_t index) { return StrPrintf(kRecentFormat, static_cast<int>(index)); }

}  // namespace

void CRecentFiles::LoadRecentFiles() {
    m_paths.clear();
    for (std::size_t i = 0; i < kShown; ++i) {
        std::string path = m_settings.GetString(RecentName(i), "");
        if (path.empty()) break;
        m_paths.push_back(std::move(path));
    }
    if (!m_paths.empty()) BuildRecentMenu();
}

void CRecentFiles::AddRecentFile(const std::string& path) {
    const auto found = std::find(m_paths.begin(), m_paths.end(), path);
    if (found != m_paths.end()) m_paths.erase(found);
    m_paths.insert(m_paths.begin(), path);
    Store();
    BuildRecentMenu();
}

std::vector<std::string> CRecentFiles::Entries() const {
    return {m_paths.begin(), m_paths.begin() + static_cast<std::ptrdiff_t>(ShownCount())};
}

std::size_t CRecentFiles::ShownCount() const { return std::min(m_paths.size(), kShown); }

std::string CRecentFiles::Entry(std::size_t index) const { return index < ShownCount() ? m_paths[index] : std::string(); }

bool CRecentFiles::RecentFileExists(std::size_t index) const {
    if (index >= ShownCount()) return false;
    std::error_code error;
    return std::filesystem::exists(m_paths[index], error);
}

std::optional<std::string> CRecentFiles::EntryToOpen(std::size_t index, IPrompts& prompts) {
    if (index >= ShownCount()) return std::nullopt;
    if (RecentFileExists(index)) return m_paths[index];
    const std::string text =
        StrPrintf("The file\n%s\nno longer exists.\n\nRemove it from the list of recent files?", m_paths[index].c_str());
    if (prompts.AskYesNo(text, "Karteo")) RemoveRecentFile(index);
    return std::nullopt;
}

void CRecentFiles::RemoveRecentFile(std::size_t index) {
    if (index >= ShownCount()) return;
    m_paths.erase(m_paths.begin() + static_cast<std::ptrdiff_t>(index));
    Store();
    // The stored list ends at its first empty value.
    if (ShownCount() < kShown) m_settings.SetString(RecentName(ShownCount()), "");
    BuildRecentMenu();
}

std::string CRecentFiles::MenuText(std::size_t index, const std::string& path) {
    return StrPrintf("&%d %s", static_cast<int>(index), path.c_str());
}

void CRecentFiles::BuildRecentMenu() const {
    if (m_menu != nullptr) m_menu->BuildRecentMenu(Entries());
}

void CRecentFiles::Store() const {
    for (std::size_t i = 0; i < ShownCount(); ++i) m_settings.SetString(RecentName(i), m_paths[i]);
}
