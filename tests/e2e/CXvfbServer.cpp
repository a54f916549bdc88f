#include "CXvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "system/CUniqueFd.h"

namespace {

constexpr std::chrono::seconds kStartTimeout(15);

// Xvfb runs the keymap compiler; nothing else of the test's environment is its business.
std::string PathEnvironment() {
    const char* path = std::getenv("PATH");
    return std::string("PATH=") + (path != nullptr ? path : "/usr/bin:/bin");
}

}  // namespace

CXvfbServer::CXvfbServer(const std::string& logPath) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
    const CUniqueFd readEnd(fds[0]);
    const CUniqueFd log(open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    {
        const CUniqueFd writeEnd(fds[1]);
        const std::string screen = std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24";
        m_process.emplace(SLaunch{{FindProgram("Xvfb"), "-displayfd", "3", "-screen", "0", screen, "-dpi", "96",
                                      "-nolisten", "tcp", "-noreset"},
                                     {PathEnvironment()},
                                     log.Get(),
                                     writeEnd.Get()});
    }

    // Xvfb writes the display number and a line end once it accepts clients.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (number.empty() || number.back() != '\n') {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) throw std::runtime_error("Xvfb did not start in time, see " + logPath);
        pollfd p{readEnd.Get(), POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char c;
        const ssize_t n = read(readEnd.Get(), &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("Xvfb ended before it was ready, see " + logPath);
        number += c;
    }
    number.pop_back();
    m_display = ":" + number;
}
