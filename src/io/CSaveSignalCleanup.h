#pragma once

#include <signal.h>

#include <array>
#include <string>

// While it lives, Ctrl+C (SIGINT), SIGTERM and SIGHUP end the program only after the
// files recorded here are removed, so that an interrupted save leaves no temporary file
// behind. Inside a critical stretch (the old file being rewritten in place) such a
// signal waits until the stretch ends. A signal that was ignored before stays ignored.
// One save at a time: the recorded paths are process-wide, for the handler's sake.
class CSaveSignalCleanup {
public:
    static constexpr size_t kSlots = 2;

    CSaveSignalCleanup();
    ~CSaveSignalCleanup();
    CSaveSignalCleanup(const CSaveSignalCleanup&) = delete;
    CSaveSignalCleanup& operator=(const CSaveSignalCleanup&) = delete;

    // Records (or, with an empty path, forgets) the file of one slot.
    void Record(size_t slot, const std::string& path);

    // Holds the signals back until the matching Leave, which then lets a held one act.
    void EnterCritical();
    void LeaveCritical();

private:
    std::array<struct sigaction, 3> m_previous{};
    std::array<bool, 3> m_installed{};
};
