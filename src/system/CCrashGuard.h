#pragma once

#include <functional>

#include "system/CFault.h"

// Turns a processor fault inside one call into a description of the fault and a failed
// result, so that a broken input file fails its load instead of the program.
//
// Handled: on the calling thread, while the call runs, an access violation (SIGSEGV,
// SIGBUS), an illegal instruction (SIGILL), an integer or floating-point division by
// zero (SIGFPE) and a stack overflow. Any other signal, a fault on another thread or
// outside a guarded call, and every fault while a debugger is attached go on to the
// handler that was installed before, by default ending the process.
//
// Known limit: the frames between the fault and the guard are abandoned, not unwound.
// Their destructors do not run, so whatever they own leaks and any lock they hold stays
// taken. Guard only code whose results are thrown away after a fault and that takes no
// lock meant to outlive the call.
class CCrashGuard {
public:
    // body's result, or false after a handled fault, which is then handed to report (on
    // the calling thread, after the jump back, where the heap may be used). Guarded calls
    // may nest: a fault returns from the innermost one. A C++ exception from body passes
    // through.
    static bool Call(const std::function<bool()>& body, const std::function<void(const CFault&)>& report);
};
