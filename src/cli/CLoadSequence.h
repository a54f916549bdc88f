#pragma once

#include <string>
#include <vector>

class CMap;

// The load job's body without a window: the first file replaces the document (Swap),
// the others are merged into it (Merge), and the error log gets the job's lines.
class CLoadSequence {
public:
    enum class EResult { Loaded, Failed, Stopped };

    explicit CLoadSequence(CMap& document) : m_document(document) {}

    // Clears the log first. On failure the files before the failing one stay loaded.
    EResult Run(const std::vector<std::string>& names);

    // Names made full paths, each path once, in the order given.
    static std::vector<std::string> FullPaths(const std::vector<std::string>& names);

private:
    CMap& m_document;
};
