#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "system/CUniqueFd.h"

// A file opened for reading parts of it, as the source views and the properties dialogs
// show them. Only a regular file opens: a FIFO, device, socket or folder in its place does
// not (and the open never waits). Closed with the object.
class CReadOnlyFile {
public:
    explicit CReadOnlyFile(const std::string& path);

    bool IsOpen() const { return m_fd.IsOpen(); }
    // None when the size cannot be told.
    std::optional<uint64_t> Size() const;
    // Exactly count bytes from offset into bytes; false when fewer arrive.
    bool Read(uint64_t offset, uint64_t count, std::string& bytes) const;

private:
    CUniqueFd m_fd;
};

enum class EFileRead { Ok, CantOpen, CantRead };

// Opens the file and reads count bytes from offset.
EFileRead ReadFileRange(const std::string& path, uint64_t offset, uint64_t count, std::string& bytes);
