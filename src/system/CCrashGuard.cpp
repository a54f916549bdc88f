#include "system/CCrashGuard.h"

#include <fenv.h>
#include <pthread.h>
#include <setjmp.h>
#include <signal.h>

#include <array>
#include <memory>
#include <mutex>

#include "system/CAltSignalStack.h"
#include "system/DebuggerPresence.h"
#include "system/FaultSignal.h"

// Why jumping out of a signal handler is acceptable here: the guarded call is a file
// load that fills a private map, which is discarded when the load fails, and it owns no
// lock while parsing (the map lock is taken only after the load returns). The report is
// written after the jump, on the guarded call's own stack, rather than in the handler,
// where neither the log nor the heap may be touched.

namespace {

// One guarded call in progress on this thread, linked to the one it runs inside.
struct CGuardFrame {
    sigjmp_buf jump;
    CGuardFrame* const outer;
    const uintptr_t stackLimit;
    CFault fault;

    CGuardFrame();
    ~CGuardFrame();
    CGuardFrame(const CGuardFrame&) = delete;
    CGuardFrame& operator=(const CGuardFrame&) = delete;
};

constexpr std::array<int, 4> kFaultSignals{SIGSEGV, SIGBUS, SIGILL, SIGFPE};

// The handlers in place before ours, for the faults we leave alone. Written once, before
// our handlers can run.
std::array<struct sigaction, kFaultSignals.size()> g_previous{};

// The innermost guarded call of this thread, the one a fault returns from.
thread_local CGuardFrame* t_innermost = nullptr;
// The lowest usable address of this thread's stack; 0 until asked.
thread_local uintptr_t t_stackLimit = 0;

uintptr_t ThreadStackLimit() {
    if (t_stackLimit != 0) return t_stackLimit;
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
    const std::unique_ptr<pthread_attr_t, int (*)(pthread_attr_t*)> owner(&attributes, pthread_attr_destroy);
    void* base = nullptr;
    size_t size = 0;
    if (pthread_attr_getstack(&attributes, &base, &size) == 0) t_stackLimit = reinterpret_cast<uintptr_t>(base);
    return t_stackLimit;
}

// Hands a signal we do not handle to the handler before ours; with none, the signal's
// default action takes place as if we had never been installed.
void PassOn(int signal, siginfo_t* info, void* context) {
    size_t index = 0;
    while (index < kFaultSignals.size() && kFaultSignals[index] != signal) ++index;
    if (index == kFaultSignals.size()) return;
    const struct sigaction& previous = g_previous[index];
    if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        if ((previous.sa_flags & SA_SIGINFO) != 0)
            previous.sa_sigaction(signal, info, context);
        else
            previous.sa_handler(signal);
        return;
    }
    // Ignoring a processor fault is not possible, so SIG_IGN counts as the default too.
    // The raised signal stays blocked until the handler returns, and then ends the process.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

void OnFault(int signal, siginfo_t* info, void* context) {
    CGuardFrame* const frame = t_innermost;
    if (frame != nullptr && !IsDebuggerAttached()) {
        if (const auto fault = DescribeFault(ReadSignalFacts(signal, *info, context), frame->stackLimit)) {
            frame->fault = *fault;
            // A fault while the report is written goes to the outer guard, not here again.
            t_innermost = frame->outer;
            siglongjmp(frame->jump, 1);
        }
    }
    PassOn(signal, info, context);
}

CGuardFrame::CGuardFrame() : outer(t_innermost), stackLimit(ThreadStackLimit()) { t_innermost = this; }

CGuardFrame::~CGuardFrame() { t_innermost = outer; }

void InstallHandlers() {
    struct sigaction ours {};
    ours.sa_sigaction = OnFault;
    ours.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&ours.sa_mask);
    // The previous handler is read before ours goes in, so that a fault on another thread
    // in between never finds it missing.
    for (size_t i = 0; i < kFaultSignals.size(); ++i) {
        sigaction(kFaultSignals[i], nullptr, &g_previous[i]);
        sigaction(kFaultSignals[i], &ours, nullptr);
    }
}

}  // namespace

bool CCrashGuard::Call(const std::function<bool()>& body, const std::function<void(const CFault&)>& report) {
    static std::once_flag installed;
    std::call_once(installed, InstallHandlers);

    // Only the outermost guarded call of a thread sets up the signal stack.
    const CAltSignalStack signalStack;
    // The handler runs with a fresh floating-point state, which the jump would keep.
    fenv_t floatingPoint;
    fegetenv(&floatingPoint);
    CGuardFrame frame;
    // Saving the signal mask too: the jump leaves the handler with the fault's signal blocked.
    if (sigsetjmp(frame.jump, 1) != 0) {
        fesetenv(&floatingPoint);
        report(frame.fault);
        return false;
    }
    return body();
}
