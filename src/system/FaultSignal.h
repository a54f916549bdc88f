#pragma once

#include <signal.h>

#include <cstdint>
#include <optional>

#include "system/CFault.h"

// What a fault signal tells, read out of its siginfo and machine context.
struct CSignalFacts {
    int signal = 0;
    int code = 0;            // si_code: positive when the kernel raised it for a fault
    uintptr_t address = 0;   // si_addr
    uint64_t instruction = 0;
    bool write = false;      // for memory faults: the access was a write
};

// Async-signal-safe: runs inside the fault handler.
CSignalFacts ReadSignalFacts(int signal, const siginfo_t& info, const void* ucontext);

// The fault the report describes, or none for a signal the guard leaves alone: one sent
// by a process rather than raised by the processor, or of a kind not handled.
// stackLimit is the lowest usable address of the faulting thread's stack (0: unknown);
// a segmentation fault close to it is taken for a stack overflow. Async-signal-safe.
std::optional<CFault> DescribeFault(const CSignalFacts& facts, uintptr_t stackLimit);
