#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// How a child process ended.
struct SExitStatus {
    bool signalled = false;
    int code = 0;  // the exit code, or the signal's number

    bool Clean() const { return !signalled && code == 0; }
    std::string Describe() const;
};

struct SLaunch {
    std::vector<std::string> argv;         // argv[0] is the program's path
    std::vector<std::string> environment;  // the child's whole environment, "NAME=value"
    int output = -1;                       // the child's standard output and error; /dev/null when -1
    int passFd = -1;                       // handed to the child as descriptor 3 when not -1
};

// A started program in a process group of its own. Destroying it kills the group and reaps
// the child, so that a failing test leaves nothing running.
class CChildProcess {
public:
    explicit CChildProcess(const SLaunch& launch);
    ~CChildProcess();
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;

    pid_t Pid() const { return m_pid; }
    // The exit status once the child has ended; never blocks.
    std::optional<SExitStatus> Poll();
    // Nothing when the child is still running after the time-out.
    std::optional<SExitStatus> WaitFor(std::chrono::milliseconds timeout);
    // SIGTERM to the group, then SIGKILL when it has not ended within the grace time.
    void Stop(std::chrono::milliseconds grace = std::chrono::seconds(2));

private:
    pid_t m_pid = -1;
    std::optional<SExitStatus> m_exit;
};

// The program's full path through PATH; throws when it is not installed.
std::string FindProgram(const std::string& name);

// Runs a short-lived program, collects its standard output (and error) and waits for it,
// killing it after the time-out. Throws on a time-out.
struct SToolResult {
    SExitStatus exit;
    std::string output;
};
SToolResult RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                    std::chrono::milliseconds timeout = std::chrono::seconds(20));
