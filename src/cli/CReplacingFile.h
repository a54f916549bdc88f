#pragma once

#include <cstdio>
#include <string>

// A file written beside its target and moved over it only when complete, so that a
// failed write never leaves half a file in place of the old one.
class CReplacingFile {
public:
    explicit CReplacingFile(std::string target) : m_target(std::move(target)) {}
    ~CReplacingFile();
    CReplacingFile(const CReplacingFile&) = delete;
    CReplacingFile& operator=(const CReplacingFile&) = delete;

    // False when the file cannot be created in the target's folder.
    bool Open();
    std::FILE* Stream() const { return m_stream; }
    // Flushes, syncs and renames over the target; false (and no target change) on an error.
    bool Commit();

private:
    std::string m_target;
    std::string m_temporary;
    std::FILE* m_stream = nullptr;
};
