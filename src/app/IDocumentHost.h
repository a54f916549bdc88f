#pragma once

#include <optional>
#include <string>

// What New and Save ask of the main window. Window thread only.
class IDocumentHost {
public:
    virtual ~IDocumentHost() = default;
    virtual void RefreshTitle() = 0;
    // The enabled states and texts of menus and toolbar.
    virtual void UpdateCommands() = 0;
    // Every mouse tool back to its start state, for a new document.
    virtual void ResetTools() = 0;
    virtual void HideMiniMapImage() = 0;
    // The status bar's "No file(s)" state, with the scale box emptied.
    virtual void ClearStatus() = 0;
    // Re-render the map and show it.
    virtual void RefreshView() = 0;
    // The save-file dialog preset with the given name; nothing when cancelled.
    virtual std::optional<std::string> AskSaveFileName(const std::string& preset) = 0;
};
