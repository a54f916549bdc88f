#include "io/CMappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

CMappedFile::~CMappedFile() {
    if (m_data != nullptr) munmap(m_data, m_size);
    if (m_fd >= 0) close(m_fd);
}

void CMappedFile::ReleaseBefore(const char* upTo) {
    if (m_data == nullptr || upTo <= Data()) return;
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t end = std::min<size_t>(static_cast<size_t>(upTo - Data()), m_size) / page * page;
    if (end <= m_released) return;
    // A private read-only file mapping: dropped pages come back from the file unchanged.
    madvise(static_cast<char*>(m_data) + m_released, end - m_released, MADV_DONTNEED);
    m_released = end;
}

CMappedFile::EResult CMappedFile::Open(const std::string& path) {
    // Without O_NONBLOCK a FIFO would block the open until a writer came, which may be
    // never; a regular file ignores the flag.
    m_fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (m_fd < 0) return EResult::CannotOpen;
    struct stat st {};
    // Only a regular file has a fixed length to map: a FIFO, device or socket is refused.
    if (fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) return EResult::CannotOpen;
    // Offsets and sizes are 32-bit throughout the program; a larger file cannot be read.
    if (st.st_size <= 0 || static_cast<uint64_t>(st.st_size) > UINT32_MAX) return EResult::CannotRead;
    m_size = static_cast<uint32_t>(st.st_size);
    void* data = mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE, m_fd, 0);
    if (data == MAP_FAILED) {
        m_size = 0;
        return EResult::CannotRead;
    }
    m_data = data;
    posix_madvise(m_data, m_size, POSIX_MADV_SEQUENTIAL);
    return EResult::Ok;
}
