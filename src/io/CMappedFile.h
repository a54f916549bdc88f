#pragma once

#include <cstdint>
#include <string>

// A whole file mapped read-only for the length of one load.
class CMappedFile {
public:
    enum class EResult { Ok, CannotOpen, CannotRead };

    CMappedFile() = default;
    ~CMappedFile();
    CMappedFile(const CMappedFile&) = delete;
    CMappedFile& operator=(const CMappedFile&) = delete;

    EResult Open(const std::string& path);
    const char* Data() const { return static_cast<const char*>(m_data); }
    uint32_t Size() const { return m_size; }
    // Drops the resident pages wholly before upTo; they are read from the file again if touched.
    void ReleaseBefore(const char* upTo);

private:
    int m_fd = -1;
    void* m_data = nullptr;
    uint32_t m_size = 0;
    size_t m_released = 0;  // bytes from the start already dropped
};
