#include "cli/CInterruptStop.h"

#include "platform/JobFlags.h"

namespace {

// A lock-free atomic store is safe in a signal handler.
void RequestStop(int) { StopRequestFlag().store(true, std::memory_order_relaxed); }

}  // namespace

CInterruptStop::CInterruptStop() {
    static_assert(std::atomic<bool>::is_always_lock_free);
    StopRequestFlag();  // the flag exists before the handler may touch it
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, &m_previous);
}

CInterruptStop::~CInterruptStop() { sigaction(SIGINT, &m_previous, nullptr); }
