#pragma once

#include <optional>
#include <string>

#include "CChildProcess.h"

// A virtual X server on a display number of its own choosing (-displayfd), without a window
// manager, so top-level windows appear where the program puts them. Stopped on destruction.
class CXvfbServer {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 1024;

    // Xvfb's own messages go to logPath.
    explicit CXvfbServer(const std::string& logPath);

    // ":N", for DISPLAY.
    const std::string& Display() const { return m_display; }

private:
    std::optional<CChildProcess> m_process;
    std::string m_display;
};
