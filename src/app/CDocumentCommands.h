#pragma once

#include <string>

class CDocumentFile;
class CMap;
class CRecentFiles;
class CSelection;
class CUndoStack;
class IDocumentHost;
class IMapSaver;

// New, the save prompt, Save and Save As: the document-wide commands that run on the
// window thread. Save, Save As and New are refused by the window while a job runs.
class CDocumentCommands {
public:
    struct SParts {
        CMap& document;
        CUndoStack& history;
        CSelection& selection;
        CDocumentFile& file;
        CRecentFiles& recent;
        IDocumentHost& host;
        IMapSaver& saver;
    };

    explicit CDocumentCommands(const SParts& parts) : m_(parts) {}

    // An empty document after the save prompt; false when the user cancelled.
    bool NewMap();
    // True when the caller may go on: nothing to save, saved, or not wanted.
    bool SavePrompt();
    void SaveMap(const std::string& path);
    void SaveMapAs();

private:
    SParts m_;
};
