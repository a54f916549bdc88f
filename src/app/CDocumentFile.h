#pragma once

#include <mutex>
#include <string>

// The document's own file: its full path (empty for a new map) and whether it was read
// by a native format or written by Save, so that Save may write back to it. The load
// thread sets it while the window thread may read it for the title, hence the lock.
class CDocumentFile {
public:
    void Set(std::string path, bool native);
    void SetNative(bool native);
    void Clear() { Set(std::string(), false); }

    std::string Path() const;
    bool IsNative() const;

private:
    mutable std::mutex m_mutex;
    std::string m_path;
    bool m_native = false;
};
