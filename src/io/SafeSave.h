#pragma once

#include <cstdint>
#include <string>

#include "io/IByteSink.h"

class CMap;

// Writes a file so that the old one survives any failure: the bytes go to a new file
// beside the target, which replaces the target by rename only after all of them are
// on disk. Truncating the target first, as a plain overwrite does, would lose the
// user's map to a full disk. Unless committed, the temporary file is removed.
class CSafeFileWriter final : public IByteSink {
public:
    CSafeFileWriter() = default;
    ~CSafeFileWriter() override;
    CSafeFileWriter(const CSafeFileWriter&) = delete;
    CSafeFileWriter& operator=(const CSafeFileWriter&) = delete;

    // Creates the temporary file for target. False (see LastError) when target is a
    // folder or its folder takes no new file.
    bool Open(const std::string& target);
    bool Write(const char* data, size_t size) override;
    // Flushes the file to disk and renames it over the target; false if any write
    // failed or this fails, and then the target is as it was.
    bool Commit();
    int LastError() const override { return m_error; }
    const std::string& TempPath() const { return m_temp; }

private:
    void Discard();

    uint64_t m_written = 0;
    uint64_t m_flushStarted = 0;  // bytes whose writeback has been started
    std::string m_target;
    std::string m_temp;
    int m_fd = -1;
    int m_error = 0;
    bool m_failed = false;
};

// Saves the map as a Polish file at path through CSafeFileWriter. On failure the file
// at path is unchanged, the map still refers to it, and error says what went wrong.
// The caller holds the map lock.
bool SaveMapFile(CMap& map, const std::string& path, std::string& error);
