#pragma once

#include <string>

// One source file of the document: the map itself, an attachment or a saved copy.
struct CMapFile {
    std::string path;
    bool removed = false;   // an attached file deleted by an edit
    bool attached = false;  // attached to the map, not opened as the map itself
};
