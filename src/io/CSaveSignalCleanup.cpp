#include "io/CSaveSignalCleanup.h"

#include <unistd.h>

#include <atomic>
#include <cstring>

namespace {

constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};
constexpr size_t kMaxPath = 4096;

// Written by the saving thread before the flag that publishes it, read by the handler.
char g_paths[CSaveSignalCleanup::kSlots][kMaxPath];
volatile sig_atomic_t g_recorded[CSaveSignalCleanup::kSlots];
volatile sig_atomic_t g_critical = 0;
volatile sig_atomic_t g_held = 0;

// Only async-signal-safe calls: unlink, sigaction, raise.
void OnTerminate(int signal) {
    if (g_critical != 0) {
        g_held = signal;
        return;
    }
    for (size_t i = 0; i < CSaveSignalCleanup::kSlots; ++i)
        if (g_recorded[i] != 0) unlink(g_paths[i]);
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    // Still blocked inside this handler: it ends the process as soon as the handler returns.
    raise(signal);
}

}  // namespace

CSaveSignalCleanup::CSaveSignalCleanup() {
    for (size_t i = 0; i < kSlots; ++i) g_recorded[i] = 0;
    g_critical = 0;
    g_held = 0;
    struct sigaction ours {};
    ours.sa_handler = OnTerminate;
    sigemptyset(&ours.sa_mask);
    for (const int s : kSignals) sigaddset(&ours.sa_mask, s);
    for (size_t i = 0; i < kSignals.size(); ++i) {
        if (sigaction(kSignals[i], nullptr, &m_previous[i]) != 0) continue;
        // nohup and the like ignore SIGHUP on purpose; a save must not end such a program.
        if (m_previous[i].sa_handler == SIG_IGN) continue;
        m_installed[i] = sigaction(kSignals[i], &ours, nullptr) == 0;
    }
}

CSaveSignalCleanup::~CSaveSignalCleanup() {
    for (size_t i = 0; i < kSignals.size(); ++i)
        if (m_installed[i]) sigaction(kSignals[i], &m_previous[i], nullptr);
    for (size_t i = 0; i < kSlots; ++i) g_recorded[i] = 0;
}

void CSaveSignalCleanup::Record(size_t slot, const std::string& path) {
    if (slot >= kSlots) return;
    g_recorded[slot] = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (path.empty() || path.size() >= kMaxPath) return;
    std::memcpy(g_paths[slot], path.c_str(), path.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    g_recorded[slot] = 1;
}

void CSaveSignalCleanup::EnterCritical() { g_critical = 1; }

void CSaveSignalCleanup::LeaveCritical() {
    g_critical = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (const int held = g_held; held != 0) {
        g_held = 0;
        raise(held);
    }
}
