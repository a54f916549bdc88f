#include "system/DebuggerPresence.h"

#include <fcntl.h>
#include <unistd.h>

#include "system/CUniqueFd.h"

long TracerPidOf(std::string_view status) {
    size_t pos = status.starts_with("TracerPid:") ? 0 : status.find("\nTracerPid:");
    if (pos == std::string_view::npos) return 0;
    pos = status.find(':', pos) + 1;
    while (pos < status.size() && (status[pos] == ' ' || status[pos] == '\t')) ++pos;
    long pid = 0;
    while (pos < status.size() && status[pos] >= '0' && status[pos] <= '9' && pid < 100000000)
        pid = pid * 10 + (status[pos++] - '0');
    return pid;
}

bool IsDebuggerAttached() {
    // Plain system calls only: no allocation, no stdio, nothing that may hold a lock.
    const CUniqueFd file(open("/proc/self/status", O_RDONLY | O_CLOEXEC));
    if (!file.IsOpen()) return false;
    char buffer[4096];
    size_t length = 0;
    while (length < sizeof(buffer)) {
        const ssize_t got = read(file.Get(), buffer + length, sizeof(buffer) - length);
        if (got <= 0) break;
        length += static_cast<size_t>(got);
    }
    return TracerPidOf(std::string_view(buffer, length)) != 0;
}
