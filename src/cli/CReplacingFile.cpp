#include "cli/CReplacingFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

CReplacingFile::~CReplacingFile() {
    if (m_stream != nullptr) std::fclose(m_stream);
    if (!m_temporary.empty()) unlink(m_temporary.c_str());
}

bool CReplacingFile::Open() {
    std::string pattern = m_target + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) return false;
    m_temporary = name.data();
    // mkstemp makes the file private; the result should look like any new file.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    m_stream = fdopen(fd, "wb");
    if (m_stream == nullptr) {
        close(fd);
        return false;
    }
    return true;
}

bool CReplacingFile::Commit() {
    if (m_stream == nullptr) return false;
    bool ok = std::fflush(m_stream) == 0 && fsync(fileno(m_stream)) == 0;
    ok = std::fclose(m_stream) == 0 && ok;
    m_stream = nullptr;
    if (!ok || std::rename(m_temporary.c_str(), m_target.c_str()) != 0) return false;
    m_temporary.clear();
    return true;
}
