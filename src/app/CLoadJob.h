#pragma once

#include <string>
#include <vector>

// What one load job is to do: the files, as full paths in the order given, and whether
// the first one replaces the document (Open) or all are added to it (Add).
struct CLoadJob {
    std::vector<std::string> paths;
    bool open = true;

    // Makes every name a full path and skips a name whose full path was already taken.
    static CLoadJob Create(const std::vector<std::string>& names, bool open);
};

// The name as an absolute path with "." and ".." resolved; symbolic links are kept.
std::string FullPath(const std::string& name);
