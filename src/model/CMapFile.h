#pragma once

#include <optional>
#include <string>
#include <utility>

#include "model/CodePage.h"

// One source file of the document: the map itself, an attachment or a saved copy.
struct CMapFile {
    CMapFile() = default;
    CMapFile(std::string path_, bool removed_, bool attached_)
        : path(std::move(path_)), removed(removed_), attached(attached_) {}

    std::string path;
    bool removed = false;   // an attached file deleted by an edit
    bool attached = false;  // attached to the map, not opened as the map itself
    // The label coding of the Polish map the file's regions were merged from, when that
    // is not the document; the document's own regions follow its header.
    std::optional<SLabelCoding> labelCoding;
    // The code page of the file's own bytes where they are not in its labels' page (a GPX
    // file declared in a Windows code page, whose names are read into UTF-8): what quotes
    // of its lines are read in.
    std::optional<unsigned> textCodePage;
};
