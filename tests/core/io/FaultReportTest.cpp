#include <gtest/gtest.h>

#include <signal.h>

#include <optional>
#include <string>
#include <vector>

#include "system/COsVersion.h"
#include "system/DebuggerPresence.h"
#include "io/FaultReport.h"
#include "system/FaultSignal.h"
#include "core/support/LogLines.h"
#include "io/CErrorLog.h"

namespace {

std::vector<std::string> Lines(const std::string& text) { return SplitLogLines(text); }

const COsVersion kOs{"Linux", 6, 8, "0-45-generic"};
const std::string kContact = "Please send this error log to the Karteo developers (karteo-support@velk.org):";
const std::string kSeparator(30, '-');

CFault Fault(EFaultKind kind, uint64_t instruction, bool hasAccess = false, bool write = false, uint64_t address = 0) {
    CFault fault;
    fault.kind = kind;
    fault.instruction = instruction;
    fault.hasAccess = hasAccess;
    fault.write = write;
    fault.address = address;
    return fault;
}

}  // namespace

TEST(FaultReport, WritesOneWarningAndTheMessageLinesInOrder) {
    struct Case {
        const char* name;
        CFault fault;
        std::string instructionLine;
        std::optional<std::string> attemptLine;
    };
    const std::vector<Case> cases = {
        {"read", Fault(EFaultKind::AccessViolation, 0x401a2b, true, false, 0x10),
         "Instruction at [0x00401a2b] caused access violation.",
         "Attempt to read to [0x00000010] which is illegal address."},
        {"write", Fault(EFaultKind::AccessViolation, 0x401a2b, true, true, 0xdeadbeef),
         "Instruction at [0x00401a2b] caused access violation.",
         "Attempt to write to [0xdeadbeef] which is illegal address."},
        {"64-bit addresses show their low half", Fault(EFaultKind::AccessViolation, 0x55d0c0ffee12, true, false, 0x7ffe00001234),
         "Instruction at [0xc0ffee12] caused access violation.",
         "Attempt to read to [0x00001234] which is illegal address."},
        {"access violation without an address", Fault(EFaultKind::AccessViolation, 0x1000),
         "Instruction at [0x00001000] caused access violation.", std::nullopt},
        {"integer division", Fault(EFaultKind::IntegerDivideByZero, 0x1000),
         "Instruction at [0x00001000] caused divide by zero (integer).", std::nullopt},
        {"floating division", Fault(EFaultKind::FloatDivideByZero, 0x1000),
         "Instruction at [0x00001000] caused divide by zero (floating-point).", std::nullopt},
        {"illegal instruction", Fault(EFaultKind::IllegalInstruction, 0x1000),
         "Instruction at [0x00001000] caused illegal instruction.", std::nullopt},
        // Only access violations name an access, even when one is known.
        {"stack overflow", Fault(EFaultKind::StackOverflow, 0x1000, true, true, 0x7ffe0000),
         "Instruction at [0x00001000] caused stack overlow.", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CErrorLog log;
        LogFaultReport(c.fault, kOs, log);
        std::vector<std::string> expected = {"WARNING: Internal error.", kContact, kSeparator, c.instructionLine};
        if (c.attemptLine) expected.push_back(*c.attemptLine);
        expected.insert(expected.end(), {"OS: Linux 6.8 0-45-generic", "Version: 0.52b", kSeparator});
        EXPECT_EQ(Lines(log.Text()), expected);
        EXPECT_EQ(log.GetWarningCount(), 1u);
    }
}

TEST(FaultReport, OsLineKeepsItsBlankWhenTheReleaseHasNoRest) {
    CErrorLog log;
    LogFaultReport(Fault(EFaultKind::IllegalInstruction, 0), COsVersion{"Linux", 6, 1, ""}, log);
    EXPECT_EQ(Lines(log.Text()).at(4), "OS: Linux 6.1 ");
}

TEST(OsVersion, SplitsTheKernelRelease) {
    struct Case {
        const char* release;
        int major;
        int minor;
        const char* rest;
    };
    const Case cases[] = {
        {"6.8.0-45-generic", 6, 8, "0-45-generic"},
        {"7.3.0-fc-v793", 7, 3, "0-fc-v793"},
        {"5.15-rc1", 5, 15, "rc1"},
        {"6.1", 6, 1, ""},
        {"4", 4, 0, ""},
        {"", 0, 0, ""},
        {"custom", 0, 0, "custom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.release);
        const COsVersion version = COsVersion::Parse("Linux", c.release);
        EXPECT_EQ(version.family, "Linux");
        EXPECT_EQ(version.major, c.major);
        EXPECT_EQ(version.minor, c.minor);
        EXPECT_EQ(version.rest, c.rest);
    }
}

TEST(DescribeFault, ClassifiesSignalsAndLeavesTheRestAlone) {
    constexpr uintptr_t kLimit = 0x7ffd00000000;
    struct Case {
        const char* name;
        int signal;
        int code;
        uintptr_t address;
        bool write;
        uintptr_t stackLimit;
        std::optional<EFaultKind> kind;
        bool hasAccess;
    };
    const Case cases[] = {
        {"read of an unmapped page", SIGSEGV, SEGV_MAPERR, 0x1234, false, kLimit, EFaultKind::AccessViolation, true},
        {"write to a read-only page", SIGSEGV, SEGV_ACCERR, 0x1234, true, kLimit, EFaultKind::AccessViolation, true},
        {"general protection fault", SIGSEGV, SI_KERNEL, 0, false, kLimit, EFaultKind::AccessViolation, false},
        {"bus error", SIGBUS, BUS_ADRERR, 0x1234, false, kLimit, EFaultKind::AccessViolation, true},
        {"push into the guard page", SIGSEGV, SEGV_MAPERR, kLimit - 8, true, kLimit, EFaultKind::StackOverflow, false},
        {"large frame below the limit", SIGSEGV, SEGV_MAPERR, kLimit - 512 * 1024, true, kLimit,
         EFaultKind::StackOverflow, false},
        {"far below the stack", SIGSEGV, SEGV_MAPERR, kLimit - 2 * 1024 * 1024, false, kLimit,
         EFaultKind::AccessViolation, true},
        {"inside the stack", SIGSEGV, SEGV_ACCERR, kLimit + 1024 * 1024, false, kLimit, EFaultKind::AccessViolation,
         true},
        {"stack limit unknown", SIGSEGV, SEGV_MAPERR, 8, false, 0, EFaultKind::AccessViolation, true},
        {"illegal opcode", SIGILL, ILL_ILLOPN, 0, false, kLimit, EFaultKind::IllegalInstruction, false},
        {"integer division", SIGFPE, FPE_INTDIV, 0, false, kLimit, EFaultKind::IntegerDivideByZero, false},
        {"floating division", SIGFPE, FPE_FLTDIV, 0, false, kLimit, EFaultKind::FloatDivideByZero, false},
        {"invalid floating operation", SIGFPE, FPE_FLTINV, 0, false, kLimit, std::nullopt, false},
        {"integer overflow", SIGFPE, FPE_INTOVF, 0, false, kLimit, std::nullopt, false},
        {"segfault sent by kill", SIGSEGV, SI_USER, 0, false, kLimit, std::nullopt, false},
        {"segfault sent by tgkill", SIGSEGV, SI_TKILL, 0, false, kLimit, std::nullopt, false},
        {"abort", SIGABRT, SI_TKILL, 0, false, kLimit, std::nullopt, false},
        {"breakpoint", SIGTRAP, TRAP_BRKPT, 0, false, kLimit, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSignalFacts facts;
        facts.signal = c.signal;
        facts.code = c.code;
        facts.address = c.address;
        facts.instruction = 0x55d0c0ffee12;
        facts.write = c.write;
        const std::optional<CFault> fault = DescribeFault(facts, c.stackLimit);
        ASSERT_EQ(fault.has_value(), c.kind.has_value());
        if (!fault) continue;
        EXPECT_EQ(fault->kind, *c.kind);
        EXPECT_EQ(fault->instruction, facts.instruction);
        EXPECT_EQ(fault->hasAccess, c.hasAccess);
        if (c.hasAccess) {
            EXPECT_EQ(fault->address, c.address);
            EXPECT_EQ(fault->write, c.write);
        }
    }
}

TEST(DebuggerPresence, ReadsTheTracerPidField) {
    struct Case {
        const char* status;
        long pid;
    };
    const Case cases[] = {
        {"Name:\tkarteo\nState:\tR (running)\nTgid:\t42\nPid:\t42\nPPid:\t1\nTracerPid:\t0\nUid:\t1000\n", 0},
        {"Name:\tkarteo\nPPid:\t1\nTracerPid:\t31337\nUid:\t1000\n", 31337},
        {"TracerPid:\t7\n", 7},
        {"TracerPid: 12", 12},
        {"Name:\tTracerPid: 9\nTracerPid:\t0\n", 0},
        {"Name:\tkarteo\nPid:\t42\n", 0},
        {"Name:\tkarteo\nTracerPid:", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(TracerPidOf(c.status), c.pid);
    }
}
