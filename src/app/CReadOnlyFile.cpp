#include "app/CReadOnlyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The file may have been replaced since it was loaded: a FIFO would block the open until
// a writer came, which may be never, so the open does not wait and only a regular file is
// kept. -1 for anything else.
int OpenRegularFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat st {};
    const int flags = fcntl(fd, F_GETFL);
    // The flag was for the open only: reads wait as on any file (on file systems that
    // honour it, a non-blocking read may answer EAGAIN).
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

CReadOnlyFile::CReadOnlyFile(const std::string& path) : m_fd(OpenRegularFile(path)) {}

std::optional<uint64_t> CReadOnlyFile::Size() const {
    struct stat st {};
    if (!IsOpen() || fstat(m_fd.Get(), &st) != 0 || st.st_size < 0) return std::nullopt;
    return static_cast<uint64_t>(st.st_size);
}

bool CReadOnlyFile::Read(uint64_t offset, uint64_t count, std::string& bytes) const {
    bytes.clear();
    if (!IsOpen()) return false;
    // Ask no more than the file holds, so that a bogus count does not allocate for nothing.
    const std::optional<uint64_t> size = Size();
    if (!size || offset > *size || count > *size - offset) return false;
    bytes.resize(static_cast<size_t>(count));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = pread(m_fd.Get(), bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    const bool complete = done == bytes.size();
    bytes.resize(done);
    return complete;
}

EFileRead ReadFileRange(const std::string& path, uint64_t offset, uint64_t count, std::string& bytes) {
    bytes.clear();
    const CReadOnlyFile file(path);
    if (!file.IsOpen()) return EFileRead::CantOpen;
    return file.Read(offset, count, bytes) ? EFileRead::Ok : EFileRead::CantRead;
}
