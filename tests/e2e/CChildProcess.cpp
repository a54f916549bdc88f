#include "CChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "system/CUniqueFd.h"

namespace {

using Clock = std::chrono::steady_clock;

SExitStatus StatusOf(int status) {
    if (WIFSIGNALED(status)) return {true, WTERMSIG(status)};
    return {false, WEXITSTATUS(status)};
}

// Makes `from` the descriptor `to` of the child, inherited across exec. Only system calls:
// this runs between fork and exec.
bool Place(int from, int to) {
    if (from == to) return fcntl(to, F_SETFD, 0) == 0;
    return dup2(from, to) == to;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& text : texts) out.push_back(text.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

std::string SExitStatus::Describe() const {
    std::ostringstream out;
    if (signalled)
        out << "killed by signal " << code << " (" << strsignal(code) << ")";
    else
        out << "exit code " << code;
    return out.str();
}

CChildProcess::CChildProcess(const SLaunch& launch) {
    if (launch.argv.empty()) throw std::invalid_argument("no program to start");
    std::vector<std::string> argvTexts = launch.argv;
    std::vector<std::string> envTexts = launch.environment;
    const std::vector<char*> argv = Pointers(argvTexts);
    const std::vector<char*> envp = Pointers(envTexts);

    // The child reports a failed exec through this pipe; a successful exec closes it.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
    const CUniqueFd reportRead(report[0]);
    const CUniqueFd devNull(open("/dev/null", O_RDWR | O_CLOEXEC));
    {
        const CUniqueFd reportWrite(report[1]);
        m_pid = fork();
        if (m_pid < 0) throw std::runtime_error("fork: " + std::string(std::strerror(errno)));
        if (m_pid == 0) {
            setpgid(0, 0);
            const int output = launch.output >= 0 ? launch.output : devNull.Get();
            const bool placed = Place(devNull.Get(), 0) && Place(output, 1) && Place(output, 2) &&
                                (launch.passFd < 0 || Place(launch.passFd, 3));
            if (placed) execve(argv[0], argv.data(), envp.data());
            const int error = errno;
            [[maybe_unused]] const ssize_t n = write(reportWrite.Get(), &error, sizeof error);
            _exit(127);
        }
        setpgid(m_pid, m_pid);
    }
    int error = 0;
    ssize_t n;
    do {
        n = read(reportRead.Get(), &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    if (n == sizeof error) {
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_exit = StatusOf(status);
        throw std::runtime_error("cannot start " + launch.argv[0] + ": " + std::strerror(error));
    }
}

CChildProcess::~CChildProcess() {
    if (!m_exit) Stop();
}

std::optional<SExitStatus> CChildProcess::Poll() {
    if (m_exit) return m_exit;
    int status = 0;
    const pid_t done = waitpid(m_pid, &status, WNOHANG);
    if (done == m_pid) m_exit = StatusOf(status);
    return m_exit;
}

std::optional<SExitStatus> CChildProcess::WaitFor(std::chrono::milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        if (Poll()) return m_exit;
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void CChildProcess::Stop(std::chrono::milliseconds grace) {
    if (Poll()) return;
    kill(-m_pid, SIGTERM);
    if (WaitFor(grace)) return;
    kill(-m_pid, SIGKILL);
    int status = 0;
    if (waitpid(m_pid, &status, 0) == m_pid) m_exit = StatusOf(status);
}

std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    throw std::runtime_error(name + " is not installed (scripts/setup installs it)");
}

SToolResult RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                    std::chrono::milliseconds timeout) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
    const CUniqueFd readEnd(fds[0]);
    std::optional<CChildProcess> child;
    {
        const CUniqueFd writeEnd(fds[1]);
        child.emplace(SLaunch{argv, environment, writeEnd.Get(), -1});
    }

    const Clock::time_point deadline = Clock::now() + timeout;
    std::string output;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) throw std::runtime_error(argv[0] + " did not finish in time");
        pollfd p{readEnd.Get(), POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        char buffer[4096];
        const ssize_t n = read(readEnd.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        output.append(buffer, static_cast<std::size_t>(n));
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    const std::optional<SExitStatus> exit = child->WaitFor(std::max(left, std::chrono::milliseconds(0)));
    if (!exit) throw std::runtime_error(argv[0] + " did not finish in time");
    return {*exit, output};
}
