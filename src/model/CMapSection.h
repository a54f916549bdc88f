#pragma once

#include <string>

struct CMapFile;
struct CRgn;

// A section of a Polish file that is neither [IMG ID] nor a region ([Countries],
// [Restrict], [DICTIONARY], [Background], sections the editor does not know), kept
// verbatim with the comment lines before it and written back where it stood.
struct CMapSection {
    std::string text;             // its lines, each ended by '\n', the section and [END] lines included
    const CRgn* after = nullptr;  // the region before it in file order; null: before the first region
    const CMapFile* file = nullptr;  // the file it came from: a removed file takes its sections along

    bool IsRemoved() const;
};
