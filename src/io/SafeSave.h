#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "io/CSaveSignalCleanup.h"
#include "io/IByteSink.h"

// Writes a file so that the old one survives any failure, whatever the bytes are.
//
// The bytes go to a new file beside the target, which replaces the target by rename
// only after all of them are on disk; it gets the target's mode, owner and group.
// Truncating the target first, as a plain overwrite does, would lose the user's map to
// a full disk. Where a rename cannot keep what the file was (a file with more than one
// name, an owner or group the user cannot give a new file) or cannot be done (a folder
// that takes no new file, a target that is a mount point), the file is rewritten in place
// instead: the new text is completed in a
// temporary file first and a copy of the old text is kept until the new one is on disk;
// should the rewrite fail, the old text is put back. A name too long to take the
// temporary name's additions is shortened in the temporary name.
//
// Refused, and left alone: a target the user may not write, one that is no regular file
// (folder, FIFO, device, socket) and a link that names nothing. Unless committed, the
// temporary files are removed, also when Ctrl+C, SIGTERM or SIGHUP ends the program
// during the save; a temporary file of ours left beside the target by a killed save is
// removed at the next save.
class CSafeFileWriter final : public IByteSink {
public:
    CSafeFileWriter();
    ~CSafeFileWriter() override;
    CSafeFileWriter(const CSafeFileWriter&) = delete;
    CSafeFileWriter& operator=(const CSafeFileWriter&) = delete;

    // Checks the target and creates the temporary file. False when the target is
    // refused or no temporary file can be made; OpenError() says why.
    bool Open(const std::string& target);
    bool Write(const char* data, size_t size) override;
    // Flushes the file to disk and puts it in the target's place; false if any write
    // failed or this fails, and then the target is as it was.
    bool Commit();
    int LastError() const override { return m_error; }
    const std::string& TempPath() const { return m_temp; }
    // The error box text for a failed Open: "Can't open file\n%s." or the reason of a refusal.
    const std::string& OpenError() const { return m_openError; }
    // True when the target is rewritten in place rather than replaced.
    bool InPlace() const { return m_inPlace; }
    // After a failed in-place rewrite that could not put the old text back: where a
    // copy of the old text is kept. Empty otherwise.
    const std::string& KeptCopy() const { return m_keptCopy; }

private:
    bool Refuse(std::string text, int error);
    bool CreateTemp(const std::string& folder, const std::string& name);
    bool CommitInPlace();
    void Discard();

    uint64_t m_written = 0;
    uint64_t m_flushStarted = 0;  // bytes whose writeback has been started
    std::string m_target;
    std::string m_temp;
    std::string m_openError;
    std::string m_keptCopy;
    std::unique_ptr<CSaveSignalCleanup> m_cleanup;
    int m_fd = -1;
    int m_error = 0;
    bool m_failed = false;
    bool m_inPlace = false;
    bool m_exists = false;
};

// Gives the sink to produce, which writes the whole file through it and returns false
// when it could not make its bytes; then the file at path is unchanged. error is the
// text for the error box on failure.
bool SafeWriteFile(const std::string& path, const std::function<bool(IByteSink&)>& produce, std::string& error);

// The error box text for a save that ran out of memory; the file is unchanged.
inline constexpr const char* kNotEnoughMemoryForSave = "Not enough memory.\nThe file has not been changed.";

// The error box text for a save whose bytes could not all reach the file.
std::string WriteFailureText(const std::string& path, int error);
