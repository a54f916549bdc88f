#include "cli/CStdinCopy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

CStdinCopy::~CStdinCopy() {
    if (m_folder.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

bool CStdinCopy::Take(std::string& error) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "karteo-XXXXXX").string();
    if (ec) pattern = "/tmp/karteo-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        error = std::string("cannot make a temporary folder: ") + std::strerror(errno);
        return false;
    }
    m_folder = name.data();
    // The loaders choose among the formats by extension first: standard input is a map.
    m_path = m_folder + "/stdin.txt";
    const int out = open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        error = std::string("cannot make a temporary file: ") + std::strerror(errno);
        return false;
    }
    char buffer[1 << 16];
    bool good = true;
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = std::string("cannot read standard input: ") + std::strerror(errno);
            good = false;
            break;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = write(out, buffer + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) {
                error = std::string("cannot copy standard input: ") + std::strerror(errno);
                good = false;
                break;
            }
            done += put;
        }
        if (!good) break;
    }
    if (close(out) != 0 && good) {
        error = std::string("cannot copy standard input: ") + std::strerror(errno);
        good = false;
    }
    return good;
}

bool CStdinCopy::Substitute(std::vector<std::string>& files, std::string& error) {
    for (std::string& file : files) {
        if (file != "-") continue;
        if (!m_path.empty()) {
            error = "standard input ('-') may be given once";
            return false;
        }
        if (!Take(error)) return false;
        file = m_path;
    }
    return true;
}
