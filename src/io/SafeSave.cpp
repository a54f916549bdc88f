#include "io/SafeSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <random>
#include <system_error>

#include "formats/polish/CPolishWriter.h"
#include "formats/polish/CRenumberingSnapshot.h"
#include "io/Printf.h"

namespace {

constexpr int kTempAttempts = 100;
// Writeback is started every so many bytes, so that the disk works while the map is
// still being formatted and the final fsync has little left to wait for.
constexpr uint64_t kWritebackStep = 8u << 20;

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A link is replaced by writing to the file it names, as an overwrite in place would.
std::string FinalTarget(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : path;
}

std::string ErrorText(int code) { return std::error_code(code, std::generic_category()).message(); }

}  // namespace

CSafeFileWriter::~CSafeFileWriter() { Discard(); }

void CSafeFileWriter::Discard() {
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
    if (!m_temp.empty()) unlink(m_temp.c_str());
    m_temp.clear();
}

bool CSafeFileWriter::Open(const std::string& target) {
    Discard();
    m_failed = false;
    m_error = 0;
    m_written = m_flushStarted = 0;
    m_target = FinalTarget(target);
    struct stat st {};
    const bool exists = stat(m_target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        m_error = EISDIR;
        return false;
    }
    const size_t slash = m_target.rfind('/');
    const std::string prefix = FolderOf(m_target) + "/." + m_target.substr(slash == std::string::npos ? 0 : slash + 1);
    std::random_device seed;
    std::minstd_rand random(seed());
    for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
        const std::string name = prefix + StrPrintf(".%08x.tmp", static_cast<unsigned>(random()));
        // 0666 lets the umask decide, as for any new file.
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            m_fd = fd;
            m_temp = name;
            // The saved map keeps the permissions of the one it replaces.
            if (exists) fchmod(m_fd, st.st_mode & 07777);
            return true;
        }
        if (errno != EEXIST) break;
    }
    m_error = errno;
    return false;
}

bool CSafeFileWriter::Write(const char* data, size_t size) {
    if (m_fd < 0) {
        m_failed = true;
        m_error = EBADF;
        return false;
    }
    while (size > 0) {
        const ssize_t n = write(m_fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            m_failed = true;
            m_error = errno;
            return false;
        }
        if (n == 0) {
            m_failed = true;
            m_error = ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
        m_written += static_cast<uint64_t>(n);
    }
    if (m_written - m_flushStarted >= kWritebackStep) {
        // Only a hint: an error here shows again in the fsync of Commit.
        sync_file_range(m_fd, static_cast<off_t>(m_flushStarted), static_cast<off_t>(m_written - m_flushStarted),
                        SYNC_FILE_RANGE_WRITE);
        m_flushStarted = m_written;
    }
    return true;
}

bool CSafeFileWriter::Commit() {
    if (m_fd < 0 || m_failed) {
        if (m_error == 0) m_error = EBADF;
        Discard();
        return false;
    }
    const int fd = m_fd;
    m_fd = -1;
    if (fsync(fd) != 0) {
        m_error = errno;
        close(fd);
        Discard();
        return false;
    }
    if (close(fd) != 0 || rename(m_temp.c_str(), m_target.c_str()) != 0) {
        m_error = errno;
        Discard();
        return false;
    }
    m_temp.clear();
    // The rename itself reaches the disk with the folder.
    const int folder = open(FolderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

bool SaveMapFile(CMap& map, const std::string& path, std::string& error) {
    CSafeFileWriter out;
    if (!out.Open(path)) {
        error = StrPrintf("Can't open file\n%s.", path.c_str());
        return false;
    }
    const CRenumberingSnapshot snapshot(map);
    CPolishWriter writer(out);
    if (writer.Write(map, path) && out.Commit()) return true;
    snapshot.Restore(map);
    error = StrPrintf("Can't write file\n%s.\n%s.\nThe file has not been changed.", path.c_str(),
                      ErrorText(out.LastError()).c_str());
    return false;
}
