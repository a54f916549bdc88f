#include "core/cli/CProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Both outputs are read together, so that a child writing a lot to one cannot block.
// A pseudo-terminal's master reports EIO once the child has gone, which ends it too.
void DrainBoth(int outFd, int errFd, std::string& out, std::string& err) {
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* targets[2] = {&out, &err};
    int open = 2;
    char buffer[65536];
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                targets[i]->append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

}  // namespace

SProcessResult RunProcess(const std::vector<std::string>& argv, bool errToTerminal) {
    SProcessSetup setup;
    setup.errToTerminal = errToTerminal;
    return RunProcess(argv, setup);
}

SProcessResult RunProcess(const std::vector<std::string>& argv, const SProcessSetup& setup) {
    const bool errToTerminal = setup.errToTerminal;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    int outPipe[2];
    int errPipe[2];
    int master = -1;
    int slave = -1;
    if (pipe2(outPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    if (errToTerminal) {
        if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) throw std::runtime_error("openpty");
    } else if (pipe2(errPipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe");
    }
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        const int input = open(setup.inputFile.empty() ? "/dev/null" : setup.inputFile.c_str(), O_RDONLY);
        dup2(input, STDIN_FILENO);
        for (const std::string& name : setup.unsetVariables) unsetenv(name.c_str());
        for (const std::string& variable : setup.setVariables) putenv(const_cast<char*>(variable.c_str()));
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errToTerminal ? slave : errPipe[1], STDERR_FILENO);
        execv(args[0], args.data());
        _exit(127);
    }
    SProcessResult result;
    close(outPipe[1]);
    if (errToTerminal) {
        close(slave);
        DrainBoth(outPipe[0], master, result.out, result.err);
        close(master);
    } else {
        close(errPipe[1]);
        DrainBoth(outPipe[0], errPipe[0], result.out, result.err);
        close(errPipe[0]);
    }
    close(outPipe[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteWholeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

CTempDir::CTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "karteo-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    m_path = pattern;
}

CTempDir::~CTempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}
