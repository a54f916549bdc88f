#include "io/SafeSave.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <new>
#include <random>
#include <system_error>
#include <vector>

#include "io/Printf.h"
#include "system/CUniqueFd.h"

namespace {

constexpr int kTempAttempts = 100;
// Writeback is started every so many bytes, so that the disk works while the map is
// still being formatted and the final fsync has little left to wait for.
constexpr uint64_t kWritebackStep = 8u << 20;
constexpr size_t kCopyBlock = 1u << 20;
// ".NAME" + ".xxxxxxxx.tmp": the part of a temporary name that is not the target's name.
constexpr size_t kTempNameExtra = 1 + 13;
constexpr size_t kNameMax = NAME_MAX;
constexpr size_t kTempSlot = 0;
constexpr size_t kCopySlot = 1;

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The target's name as far as it fits into a temporary name of at most NAME_MAX bytes.
std::string TempStem(const std::string& name) {
    return name.size() + kTempNameExtra <= kNameMax ? name : name.substr(0, kNameMax - kTempNameExtra);
}

std::string SystemTempFolder() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp != nullptr && tmp[0] == '/' ? std::string(tmp) : std::string("/tmp");
}

bool IsHex8(std::string_view text) {
    if (text.size() != 8) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// A temporary file of ours whose save is over (killed): nobody holds its lock.
void RemoveStaleTemps(const std::string& folder, const std::string& stem) {
    const std::string prefix = "." + stem + ".";
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return;
    const int dirFd = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() != prefix.size() + 12 || name.substr(0, prefix.size()) != prefix ||
            name.substr(name.size() - 4) != ".tmp" || !IsHex8(name.substr(prefix.size(), 8)))
            continue;
        const CUniqueFd fd(openat(dirFd, entry->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        struct stat st {};
        if (!fd.IsOpen() || fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (flock(fd.Get(), LOCK_EX | LOCK_NB) == 0) unlinkat(dirFd, entry->d_name, 0);
    }
    closedir(dir);
}

// The superuser may write anything; a file without any write permission still counts
// as read-only for it, as it does in the Save As dialog's sense of the word.
bool MayWrite(const std::string& path, const struct stat& st) {
    if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return false;
    return !(geteuid() == 0 && (st.st_mode & 0222) == 0);
}

// Writes all of data at offset; false with errno set when it cannot.
bool WriteAllAt(int fd, const char* data, size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t n = pwrite(fd, data, size, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
        offset += n;
    }
    return true;
}

// Copies the first size bytes of from into to and cuts to at size.
bool CopyContent(int from, int to, uint64_t size, std::vector<char>& buffer) {
    uint64_t done = 0;
    while (done < size) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(buffer.size(), size - done));
        const ssize_t n = pread(from, buffer.data(), want, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        if (!WriteAllAt(to, buffer.data(), static_cast<size_t>(n), static_cast<off_t>(done))) return false;
        done += static_cast<uint64_t>(n);
    }
    return ftruncate(to, static_cast<off_t>(size)) == 0;
}

std::string ErrorText(int code) { return std::error_code(code, std::generic_category()).message(); }

}  // namespace

std::string WriteFailureText(const std::string& path, int error) {
    return StrPrintf("Can't write file\n%s.\n%s.\nThe file has not been changed.", path.c_str(), ErrorText(error).c_str());
}

CSafeFileWriter::CSafeFileWriter() = default;

CSafeFileWriter::~CSafeFileWriter() { Discard(); }

void CSafeFileWriter::Discard() {
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
    if (!m_temp.empty()) unlink(m_temp.c_str());
    m_temp.clear();
    m_cleanup.reset();
}

bool CSafeFileWriter::Refuse(std::string text, int error) {
    Discard();
    m_openError = std::move(text);
    m_error = error;
    return false;
}

bool CSafeFileWriter::CreateTemp(const std::string& folder, const std::string& name) {
    const std::string prefix = folder + (folder == "/" ? "." : "/.") + TempStem(name);
    std::random_device seed;
    std::minstd_rand random(seed());
    for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
        const std::string path = prefix + StrPrintf(".%08x.tmp", static_cast<unsigned>(random()));
        // 0666 lets the umask decide, as for any new file; the target's mode follows.
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, m_inPlace ? 0600 : 0666);
        if (fd >= 0) {
            // Held while the save runs: a temporary file nobody holds is a killed save's.
            flock(fd, LOCK_EX | LOCK_NB);
            m_fd = fd;
            m_temp = path;
            m_cleanup->Record(kTempSlot, path);
            return true;
        }
        if (errno != EEXIST) break;
    }
    m_error = errno;
    return false;
}

bool CSafeFileWriter::Open(const std::string& target) {
    Discard();
    m_failed = m_inPlace = m_exists = false;
    m_error = 0;
    m_openError.clear();
    m_keptCopy.clear();
    m_written = m_flushStarted = 0;
    const std::string cantOpen = StrPrintf("Can't open file\n%s.", target.c_str());
    const std::string notRegular = StrPrintf("Can't open file\n%s.\nIt is not a regular file.", target.c_str());

    // A link is written through to the file it names, as an overwrite in place would.
    m_target = target;
    struct stat st {};
    if (lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        const std::unique_ptr<char, decltype(&std::free)> real(realpath(target.c_str(), nullptr), &std::free);
        if (!real) return Refuse(errno == ENOENT ? notRegular : cantOpen, errno);
        m_target = real.get();
    }
    if (stat(m_target.c_str(), &st) == 0) {
        m_exists = true;
        if (S_ISDIR(st.st_mode)) return Refuse(cantOpen, EISDIR);
        if (!S_ISREG(st.st_mode)) return Refuse(notRegular, EINVAL);
        if (!MayWrite(m_target, st))
            return Refuse(target + "\nThis file is set to read-only.\nTry again with a different file name.", EACCES);
    } else if (errno != ENOENT) {
        return Refuse(cantOpen, errno);
    }

    m_cleanup = std::make_unique<CSaveSignalCleanup>();
    const std::string folder = FolderOf(m_target);
    const std::string name = NameOf(m_target);
    RemoveStaleTemps(folder, TempStem(name));
    // An in-place save of a file in a folder that takes no new file works in $TMPDIR.
    if (SystemTempFolder() != folder) RemoveStaleTemps(SystemTempFolder(), TempStem(name));

    // A second name would keep the old text after a rename: rewrite the file itself.
    m_inPlace = m_exists && st.st_nlink > 1;
    if (!m_inPlace) {
        if (CreateTemp(folder, name)) {
            if (!m_exists) return true;
            // chown also drops set-user-ID bits, so the mode follows it.
            if (fchown(m_fd, st.st_uid, st.st_gid) == 0 && fchmod(m_fd, st.st_mode & 07777) == 0) return true;
            // Not ours to give away: a new file would change hands, the old one keeps them.
            Discard();
            m_cleanup = std::make_unique<CSaveSignalCleanup>();
        } else if (!m_exists) {
            return Refuse(cantOpen, m_error);
        }
        m_inPlace = true;
    }
    // The new text is completed aside first: beside the target if the folder takes it.
    if (CreateTemp(folder, name) || CreateTemp(SystemTempFolder(), name)) return true;
    return Refuse(cantOpen, m_error);
}

bool CSafeFileWriter::Write(const char* data, size_t size) {
    if (m_fd < 0) {
        m_failed = true;
        m_error = EBADF;
        return false;
    }
    if (!WriteAllAt(m_fd, data, size, static_cast<off_t>(m_written))) {
        m_failed = true;
        m_error = errno;
        return false;
    }
    m_written += size;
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
    if (fsync(m_fd) != 0) {
        m_error = errno;
        Discard();
        return false;
    }
    if (!m_inPlace && rename(m_temp.c_str(), m_target.c_str()) != 0) {
        m_error = errno;
        // A mount point cannot be renamed over (a file bind-mounted on its own).
        if (!m_exists || (m_error != EBUSY && m_error != EXDEV)) {
            Discard();
            return false;
        }
        m_inPlace = true;
    }
    if (m_inPlace) return CommitInPlace();
    m_cleanup->Record(kTempSlot, "");
    m_temp.clear();
    const int fd = m_fd;
    m_fd = -1;
    close(fd);
    // The rename itself reaches the disk with the folder.
    const int folder = open(FolderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    m_cleanup.reset();
    return true;
}

bool CSafeFileWriter::CommitInPlace() {
    const CUniqueFd target(open(m_target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    struct stat st {};
    if (!target.IsOpen() || fstat(target.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        m_error = target.IsOpen() ? EINVAL : errno;
        Discard();
        return false;
    }
    std::vector<char> buffer(kCopyBlock);
    const uint64_t oldSize = static_cast<uint64_t>(st.st_size);

    // The old text is copied aside, beside the target if possible, and kept until the new
    // text is on disk: a crash while the file is rewritten leaves that copy.
    const std::string name = NameOf(m_target);
    std::string copyPath;
    int copyFd = -1;
    std::random_device seed;
    std::minstd_rand random(seed());
    for (const std::string& folder : {FolderOf(m_target), SystemTempFolder()}) {
        for (int attempt = 0; attempt < kTempAttempts && copyFd < 0; ++attempt) {
            copyPath = folder + "/." + TempStem(name) + StrPrintf(".%08x.old", static_cast<unsigned>(random()));
            copyFd = open(copyPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (copyFd < 0 && errno != EEXIST) break;
        }
        if (copyFd >= 0) break;
    }
    if (copyFd < 0) {
        m_error = errno;
        Discard();
        return false;
    }
    const CUniqueFd copy(copyFd);
    m_cleanup->Record(kCopySlot, copyPath);
    if (!CopyContent(target.Get(), copy.Get(), oldSize, buffer) || fsync(copy.Get()) != 0) {
        m_error = errno;
        unlink(copyPath.c_str());
        m_cleanup->Record(kCopySlot, "");
        Discard();
        return false;
    }

    // From here to the end of the rewrite a signal waits: the target is whole only at either end.
    m_cleanup->EnterCritical();
    const bool written = CopyContent(m_fd, target.Get(), m_written, buffer) && fsync(target.Get()) == 0;
    bool whole = written;
    if (!written) {
        m_error = errno;
        whole = CopyContent(copy.Get(), target.Get(), oldSize, buffer) && fsync(target.Get()) == 0;
    }
    if (whole)
        unlink(copyPath.c_str());
    else
        m_keptCopy = copyPath;
    m_cleanup->Record(kCopySlot, "");
    m_cleanup->LeaveCritical();
    Discard();
    return written;
}

bool SafeWriteFile(const std::string& path, const std::function<bool(IByteSink&)>& produce, std::string& error) {
    try {
        CSafeFileWriter out;
        if (!out.Open(path)) {
            error = out.OpenError();
            return false;
        }
        if (produce(out) && out.Commit()) return true;
        error = out.KeptCopy().empty()
                    ? WriteFailureText(path, out.LastError())
                    : StrPrintf("Can't write file\n%s.\n%s.\nThe old text is kept in\n%s.", path.c_str(),
                                ErrorText(out.LastError()).c_str(), out.KeptCopy().c_str());
        return false;
    } catch (const std::bad_alloc&) {
        error = kNotEnoughMemoryForSave;
        return false;
    }
}
