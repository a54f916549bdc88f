#pragma once

#include <csignal>

// While it lives, Ctrl-C asks the running load to stop, as Escape does in the window,
// so that the log still gets its last line. A second Ctrl-C ends the program.
class CInterruptStop {
public:
    CInterruptStop();
    ~CInterruptStop();
    CInterruptStop(const CInterruptStop&) = delete;
    CInterruptStop& operator=(const CInterruptStop&) = delete;

private:
    struct sigaction m_previous {};
};
