#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class CSettings;
class IPrompts;
class IRecentMenu;

// The most recently loaded or saved files, most recent first. Ten are shown and stored
// as "Recent0" to "Recent9"; older ones stay in memory only. Window thread only: the
// load job hands its additions to the window thread.
class CRecentFiles {
public:
    static constexpr std::size_t kShown = 10;

    explicit CRecentFiles(CSettings& settings, IRecentMenu* menu = nullptr) : m_settings(settings), m_menu(menu) {}
    void SetMenu(IRecentMenu* menu) { m_menu = menu; }

    // Reads the stored list; the first missing or empty value ends it.
    void LoadRecentFiles();
    // Moves the path to the front (paths are compared exactly, letter case included).
    void AddRecentFile(const std::string& path);

    // The shown entries.
    std::vector<std::string> Entries() const;
    std::size_t ShownCount() const;
    // The entry's path, or empty past the shown entries.
    std::string Entry(std::size_t index) const;
    // Whether the file or folder of a shown entry exists.
    bool RecentFileExists(std::size_t index) const;
    // The entry to open. When its file has gone, asks whether to take the entry off the
    // list and gives nothing, so that the document is left as it is.
    std::optional<std::string> EntryToOpen(std::size_t index, IPrompts& prompts);
    // Takes a shown entry off the list and the store.
    void RemoveRecentFile(std::size_t index);

    // The File menu text of an entry: "&%d %s".
    static std::string MenuText(std::size_t index, const std::string& path);

private:
    void BuildRecentMenu() const;
    void Store() const;

    CSettings& m_settings;
    IRecentMenu* m_menu;
    std::vector<std::string> m_paths;
};
