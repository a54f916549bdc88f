#include "system/FaultSignal.h"

#include <ucontext.h>

namespace {

// A stack overflow faults in the guard area just below the stack's limit; a function with
// a large frame may reach further down than one page. The margin above covers rounding
// of the limit that the C library works out for the main thread.
constexpr uintptr_t kOverflowReachBelow = 1024 * 1024;
constexpr uintptr_t kOverflowReachAbove = 64 * 1024;

bool IsNearStackLimit(uintptr_t address, uintptr_t stackLimit) {
    if (stackLimit == 0) return false;
    const uintptr_t low = stackLimit > kOverflowReachBelow ? stackLimit - kOverflowReachBelow : 0;
    return address >= low && address < stackLimit + kOverflowReachAbove;
}

#if defined(__aarch64__)
// The exception syndrome record that the kernel appends to the signal frame.
uint64_t SyndromeOf(const mcontext_t& context) {
    const auto* at = reinterpret_cast<const unsigned char*>(context.__reserved);
    const auto* const end = at + sizeof(context.__reserved);
    while (at + sizeof(_aarch64_ctx) <= end) {
        const auto* header = reinterpret_cast<const _aarch64_ctx*>(at);
        if (header->magic == 0 || header->size == 0) break;
        if (header->magic == ESR_MAGIC) return reinterpret_cast<const esr_context*>(at)->esr;
        at += header->size;
    }
    return 0;
}
#endif

}  // namespace

CSignalFacts ReadSignalFacts(int signal, const siginfo_t& info, const void* ucontext) {
    CSignalFacts facts;
    facts.signal = signal;
    facts.code = info.si_code;
    facts.address = reinterpret_cast<uintptr_t>(info.si_addr);
    const auto& context = static_cast<const ucontext_t*>(ucontext)->uc_mcontext;
#if defined(__x86_64__)
    facts.instruction = static_cast<uint64_t>(context.gregs[REG_RIP]);
    // The page-fault error code: bit 1 is set for a write access.
    facts.write = (context.gregs[REG_ERR] & 2) != 0;
#elif defined(__aarch64__)
    facts.instruction = context.pc;
    // A data abort (exception class 0x24 or 0x25) has its write-not-read bit at 6.
    const uint64_t syndrome = SyndromeOf(context);
    const uint64_t exceptionClass = (syndrome >> 26) & 0x3f;
    facts.write = (exceptionClass == 0x24 || exceptionClass == 0x25) && (syndrome & (1u << 6)) != 0;
#else
#error "The crash guard reads the fault context of x86-64 and AArch64 only."
#endif
    return facts;
}

std::optional<CFault> DescribeFault(const CSignalFacts& facts, uintptr_t stackLimit) {
    if (facts.code <= 0) return std::nullopt;  // kill(), sigqueue(), tgkill(): not a fault
    CFault fault;
    fault.instruction = facts.instruction;
    switch (facts.signal) {
    case SIGSEGV:
        if (IsNearStackLimit(facts.address, stackLimit)) {
            fault.kind = EFaultKind::StackOverflow;
            return fault;
        }
        [[fallthrough]];
    case SIGBUS:
        fault.kind = EFaultKind::AccessViolation;
        // A general protection fault (a non-canonical address) names no address.
        fault.hasAccess = facts.code != SI_KERNEL;
        fault.write = facts.write;
        fault.address = facts.address;
        fault.busError = facts.signal == SIGBUS;
        return fault;
    case SIGILL:
        fault.kind = EFaultKind::IllegalInstruction;
        return fault;
    case SIGFPE:
        if (facts.code == FPE_INTDIV) {
            fault.kind = EFaultKind::IntegerDivideByZero;
            return fault;
        }
        if (facts.code == FPE_FLTDIV) {
            fault.kind = EFaultKind::FloatDivideByZero;
            return fault;
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}
