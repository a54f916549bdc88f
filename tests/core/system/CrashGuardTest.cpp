#include <gtest/gtest.h>

#include <fenv.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "io/GuardedCall.h"
#include "system/DebuggerPresence.h"
#include "core/support/LogLines.h"
#include "io/CErrorLog.h"

// Real faults. The functions below are kept out of the optimiser's reach (noipa: not
// inlined, cloned or folded into their callers, volatile accesses) so that they fault at
// -O2 just as they do unoptimised, each inside its own function; and out of the
// undefined-behaviour sanitizer's, which would report them before the processor does.
// GCC's noipa has no clang spelling; clang gets the same from noinline and optnone.
#if defined(__clang__)
#define KARTEO_NOIPA __attribute__((noinline, optnone))
#else
#define KARTEO_NOIPA __attribute__((noipa))
#endif
#define KARTEO_NO_UBSAN __attribute__((no_sanitize("undefined")))

namespace {

volatile int g_zero = 0;
volatile double g_zeroDouble = 0.0;
volatile unsigned g_depthLimit = ~0u;

KARTEO_NOIPA KARTEO_NO_UBSAN int ReadAt(uintptr_t address) { return *reinterpret_cast<volatile int*>(address); }

KARTEO_NOIPA KARTEO_NO_UBSAN void WriteAt(uintptr_t address) { *reinterpret_cast<volatile int*>(address) = 1; }

KARTEO_NOIPA KARTEO_NO_UBSAN int DivideByZero(int dividend) { return dividend / g_zero; }

KARTEO_NOIPA double DivideFloatByZero(double dividend) {
    feenableexcept(FE_DIVBYZERO);
    const double quotient = dividend / g_zeroDouble;
    fedisableexcept(FE_DIVBYZERO);
    return quotient;
}

KARTEO_NOIPA void ExecuteIllegalInstruction() { __builtin_trap(); }

// Not a tail call: the frame stays alive across the recursion.
KARTEO_NOIPA unsigned Recurse(unsigned depth) {
    volatile char frame[256];
    frame[0] = static_cast<char>(depth);
    if (depth >= g_depthLimit) return static_cast<unsigned>(frame[0]);
    return Recurse(depth + 1) + static_cast<unsigned>(frame[0]);
}

uintptr_t AddressOf(const void* function) { return reinterpret_cast<uintptr_t>(function); }

// A page that faults on every access, at an address above 4 GiB.
class CNoAccessPage {
public:
    CNoAccessPage() : m_size(static_cast<size_t>(sysconf(_SC_PAGESIZE))) {
        m_page = mmap(nullptr, m_size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    }
    ~CNoAccessPage() {
        if (m_page != MAP_FAILED) munmap(m_page, m_size);
    }
    CNoAccessPage(const CNoAccessPage&) = delete;
    CNoAccessPage& operator=(const CNoAccessPage&) = delete;

    bool IsMapped() const { return m_page != MAP_FAILED; }
    uintptr_t Address() const { return reinterpret_cast<uintptr_t>(m_page) + 0x124; }

private:
    const size_t m_size;
    void* m_page = MAP_FAILED;
};

std::vector<std::string> Lines(const std::string& text) { return SplitLogLines(text); }

std::string Hex8(uint64_t value) {
    char text[16];
    std::snprintf(text, sizeof(text), "%08x", static_cast<uint32_t>(value));
    return text;
}

// For a child that faults on purpose: no core file, and the default actions in place of
// whatever the runtime installed (a sanitizer's report), so that a fault the guard leaves
// alone ends the child by its signal. Only before the guard's first use in the process.
void PrepareToDie() {
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    for (const int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE}) std::signal(signal, SIG_DFL);
}

bool RunOnNewThread(const std::function<bool()>& work) {
    bool result = false;
    std::thread([&] { result = work(); }).join();
    return result;
}

struct FaultCase {
    const char* name;
    std::function<void()> fault;
    const void* faultingFunction;
    const char* kindText;
    std::optional<std::string> attemptLine;
};

class CrashGuardTest : public testing::Test {
protected:
    void SetUp() override {
        // A debugger takes the faults itself, by design; these tests need an untraced process.
        if (IsDebuggerAttached()) GTEST_SKIP() << "a tracer is attached, the guard leaves faults to it";
        ASSERT_TRUE(m_page.IsMapped());
    }

    std::vector<FaultCase> Faults() const {
        const uintptr_t page = m_page.Address();
        return {
            {"read through a null pointer", [] { ReadAt(0); }, reinterpret_cast<const void*>(&ReadAt),
             "access violation", "Attempt to read to [0x00000000] which is illegal address."},
            {"read above 4 GiB", [page] { ReadAt(page); }, reinterpret_cast<const void*>(&ReadAt),
             "access violation", "Attempt to read to [0x" + Hex8(page) + "] which is illegal address."},
            {"write", [page] { WriteAt(page); }, reinterpret_cast<const void*>(&WriteAt), "access violation",
             "Attempt to write to [0x" + Hex8(page) + "] which is illegal address."},
            {"integer division by zero", [] { DivideByZero(7); }, reinterpret_cast<const void*>(&DivideByZero),
             "divide by zero (integer)", std::nullopt},
            {"floating-point division by zero", [] { DivideFloatByZero(1.0); },
             reinterpret_cast<const void*>(&DivideFloatByZero), "divide by zero (floating-point)", std::nullopt},
            {"illegal instruction", [] { ExecuteIllegalInstruction(); },
             reinterpret_cast<const void*>(&ExecuteIllegalInstruction), "illegal instruction", std::nullopt},
            {"unbounded recursion", [] { Recurse(0); }, reinterpret_cast<const void*>(&Recurse), "stack overlow",
             std::nullopt},
        };
    }

    // The report of one fault, checked line by line.
    static void ExpectReport(const std::vector<std::string>& lines, const FaultCase& fault) {
        const std::string separator(30, '-');
        const size_t count = fault.attemptLine ? 8 : 7;
        ASSERT_EQ(lines.size(), count) << testing::PrintToString(lines);
        EXPECT_EQ(lines[0], "WARNING: Internal error.");
        EXPECT_EQ(lines[1], "Please send this error log to the Karteo developers (karteo-support@velk.org):");
        EXPECT_EQ(lines[2], separator);
        const std::string prefix = "Instruction at [0x";
        ASSERT_EQ(lines[3].substr(0, prefix.size()), prefix);
        const std::string hex = lines[3].substr(prefix.size(), 8);
        ASSERT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos) << lines[3];
        EXPECT_EQ(lines[3].substr(prefix.size() + hex.size()), std::string("] caused ") + fault.kindText + ".");
        // The faulting instruction lies within the function that faulted (sanitizer
        // instrumentation makes the bodies longer, so the bound is loose).
        const uint32_t at = static_cast<uint32_t>(std::stoul(hex, nullptr, 16));
        const uint32_t offset = at - static_cast<uint32_t>(AddressOf(fault.faultingFunction));
        EXPECT_LT(offset, 1024u) << lines[3];
        size_t next = 4;
        if (fault.attemptLine) {
            EXPECT_EQ(lines[next++], *fault.attemptLine);
        }
        int major = -1, minor = -1, end = 0;
        EXPECT_EQ(std::sscanf(lines[next++].c_str(), "OS: Linux %d.%d %n", &major, &minor, &end), 2);
        EXPECT_GT(end, 0);
        EXPECT_EQ(lines[next++], "Version: 0.52b");
        EXPECT_EQ(lines[next++], separator);
    }

    const CNoAccessPage m_page;
};

TEST_F(CrashGuardTest, EachFaultBecomesAReportAndAFalseResult) {
    for (const bool onWorker : {false, true}) {
        for (const FaultCase& fault : Faults()) {
            SCOPED_TRACE(std::string(fault.name) + (onWorker ? " on a worker thread" : " on the main thread"));
            CErrorLog log;
            bool reached = false;
            const auto guarded = [&] {
                return CallGuarded(
                    [&] {
                        fault.fault();
                        reached = true;
                        return true;
                    },
                    log);
            };
            EXPECT_FALSE(onWorker ? RunOnNewThread(guarded) : guarded());
            EXPECT_FALSE(reached);
            ExpectReport(Lines(log.Text()), fault);
            EXPECT_EQ(log.GetWarningCount(), 1u);
        }
    }
}

TEST_F(CrashGuardTest, WithoutAFaultTheBodysResultComesBack) {
    CErrorLog log;
    EXPECT_TRUE(CallGuarded([] { return true; }, log));
    EXPECT_FALSE(CallGuarded([] { return false; }, log));
    EXPECT_TRUE(log.IsLogEmpty());
}

TEST_F(CrashGuardTest, TheProgramLogIsTheDefaultDestination) {
    ErrorLog().ClearLog();
    EXPECT_FALSE(CallGuarded([] { return ReadAt(0) == 0; }));
    const std::vector<std::string> lines = Lines(ErrorLog().Text());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "WARNING: Internal error.");
    ErrorLog().ClearLog();
}

TEST_F(CrashGuardTest, AfterAFaultTheThreadIsAsBefore) {
    stack_t stackBefore{};
    ASSERT_EQ(sigaltstack(nullptr, &stackBefore), 0);
    ASSERT_EQ(fesetround(FE_DOWNWARD), 0);

    for (const FaultCase& fault : Faults()) {
        SCOPED_TRACE(fault.name);
        CErrorLog log;
        EXPECT_FALSE(CallGuarded(
            [&] {
                fault.fault();
                return true;
            },
            log));

        // The fault's signal was blocked in the handler and must not stay so.
        sigset_t mask;
        ASSERT_EQ(pthread_sigmask(SIG_BLOCK, nullptr, &mask), 0);
        for (const int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE}) EXPECT_FALSE(sigismember(&mask, signal)) << signal;
        stack_t stackAfter{};
        ASSERT_EQ(sigaltstack(nullptr, &stackAfter), 0);
        EXPECT_EQ(stackAfter.ss_flags, stackBefore.ss_flags);
        EXPECT_EQ(stackAfter.ss_sp, stackBefore.ss_sp);
        // The handler ran with the default floating-point state.
        EXPECT_EQ(fegetround(), FE_DOWNWARD);
        EXPECT_EQ(fegetexcept(), 0);

        CErrorLog next;
        EXPECT_TRUE(CallGuarded([] { return true; }, next));
        EXPECT_FALSE(CallGuarded([] { return false; }, next));
        EXPECT_TRUE(next.IsLogEmpty());
    }
    fesetround(FE_TONEAREST);
}

TEST_F(CrashGuardTest, NestedGuardsReturnFromTheInnermost) {
    CErrorLog log;
    std::vector<std::string> steps;
    const bool outer = CallGuarded(
        [&] {
            steps.push_back(CallGuarded([&] { return ReadAt(0) == 0; }, log) ? "inner true" : "inner false");
            steps.push_back(CallGuarded([] { return true; }, log) ? "inner true" : "inner false");
            steps.push_back("outer goes on");
            return true;
        },
        log);
    EXPECT_TRUE(outer);
    EXPECT_EQ(steps, (std::vector<std::string>{"inner false", "inner true", "outer goes on"}));
    EXPECT_EQ(log.GetWarningCount(), 1u);
}

TEST_F(CrashGuardTest, AFaultAfterNestedGuardsReturnsFromTheOuter) {
    for (const bool innerFaults : {false, true}) {
        SCOPED_TRACE(innerFaults ? "inner guard faulted" : "inner guard returned");
        CErrorLog log;
        bool innerResult = true;
        bool reached = false;
        const bool outer = CallGuarded(
            [&] {
                innerResult = CallGuarded([&] { return innerFaults ? ReadAt(0) == 0 : false; }, log);
                DivideByZero(1);
                reached = true;
                return true;
            },
            log);
        EXPECT_FALSE(outer);
        EXPECT_FALSE(innerResult);
        EXPECT_FALSE(reached);
        EXPECT_EQ(log.GetWarningCount(), innerFaults ? 2u : 1u);
        EXPECT_NE(log.Text().find("caused divide by zero (integer)."), std::string::npos);
    }
}

TEST_F(CrashGuardTest, AThreadsOwnSignalStackIsKeptAndUsed) {
    const bool kept = RunOnNewThread([] {
        std::vector<char> memory(256 * 1024);
        stack_t own{};
        own.ss_sp = memory.data();
        own.ss_size = memory.size();
        if (sigaltstack(&own, nullptr) != 0) return false;
        CErrorLog log;
        const bool result = CallGuarded(
            [] {
                Recurse(0);
                return true;
            },
            log);
        stack_t after{};
        sigaltstack(nullptr, &after);
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
        return !result && after.ss_sp == memory.data() && (after.ss_flags & SS_DISABLE) == 0 &&
               log.Text().find("caused stack overlow.") != std::string::npos;
    });
    EXPECT_TRUE(kept);
}

TEST_F(CrashGuardTest, AnExceptionPassesThroughTheGuard) {
    CErrorLog log;
    EXPECT_THROW(CallGuarded([]() -> bool { throw std::runtime_error("out of memory"); }, log),
                 std::runtime_error);
    EXPECT_TRUE(log.IsLogEmpty());
    EXPECT_FALSE(CallGuarded([] { return ReadAt(0) == 0; }, log));
}

using CrashGuardDeathTest = CrashGuardTest;

TEST_F(CrashGuardDeathTest, FaultsOutsideTheGuardedCallKeepTheirDefault) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        std::function<void()> run;
        int signal;
    };
    const std::vector<Case> cases = {
        {"after a guarded call",
         [] {
             CallGuarded([] { return true; });
             ReadAt(0);
         },
         SIGSEGV},
        {"after a guarded call that faulted",
         [] {
             CallGuarded([] { return ReadAt(0) == 0; });
             ExecuteIllegalInstruction();
         },
         SIGILL},
        {"after an exception left a guarded call",
         [] {
             try {
                 CallGuarded([]() -> bool { throw std::runtime_error("thrown"); });
             } catch (const std::runtime_error&) {
             }
             ReadAt(0);
         },
         SIGSEGV},
        {"on another thread during a guarded call",
         [] {
             CallGuarded([] {
                 std::thread([] { ReadAt(0); }).join();
                 return true;
             });
         },
         SIGSEGV},
        {"a fault kind not handled, inside a guarded call",
         [] {
             CallGuarded([] {
                 feenableexcept(FE_INVALID);
                 volatile double invalid = g_zeroDouble / g_zeroDouble;
                 return invalid == 0.0;
             });
         },
         SIGFPE},
        {"a signal sent, not raised by a fault, inside a guarded call",
         [] { CallGuarded([] { return raise(SIGSEGV) == 0; }); },
         SIGSEGV},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                PrepareToDie();
                c.run();
            },
            testing::KilledBySignal(c.signal), "");
    }
}

TEST_F(CrashGuardDeathTest, FaultsItLeavesAloneGoToTheHandlerBefore) {
    // In a fresh process, so that this handler is in place before the guard's.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            PrepareToDie();
            struct sigaction previous {};
            previous.sa_flags = SA_SIGINFO;
            previous.sa_sigaction = [](int, siginfo_t* info, void*) { _exit(info->si_addr == nullptr ? 42 : 43); };
            sigemptyset(&previous.sa_mask);
            sigaction(SIGSEGV, &previous, nullptr);
            CallGuarded([] { return true; });
            ReadAt(0);
        },
        testing::ExitedWithCode(42), "");
}

// Whether this process may trace a child of its own, as a debugger does.
bool CanTraceAChild() {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) _exit(ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0 ? 0 : 1);
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What a traced child's guarded fault comes to, with this process as its debugger that
// passes every signal on. 0 when the fault killed it by SIGSEGV, as without the guard.
int TracedFaultOutcome() {
    enum : int { kKilledByTheFault = 0, kNotTraced = 3, kNoTrace = 4, kHandled = 5, kOther = 6 };
    const pid_t child = fork();
    if (child < 0) return kOther;
    if (child == 0) {
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(kNoTrace);
        if (!IsDebuggerAttached()) _exit(kNotTraced);
        CErrorLog log;
        CallGuarded([] { return ReadAt(0) == 0; }, log);
        _exit(kHandled);
    }
    int status = 0;
    while (waitpid(child, &status, 0) == child && WIFSTOPPED(status))
        ptrace(PTRACE_CONT, child, nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(WSTOPSIG(status))));
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV ? kKilledByTheFault : kOther;
}

TEST_F(CrashGuardDeathTest, WithADebuggerAttachedNothingIsHandled) {
    if (!CanTraceAChild()) GTEST_SKIP() << "ptrace is not permitted here";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            PrepareToDie();
            CallGuarded([] { return true; });
            _exit(TracedFaultOutcome());
        },
        testing::ExitedWithCode(0), "");
}

TEST(DebuggerPresenceTest, AnUntracedProcessHasTracerPidZero) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // A fresh child of the test is traced by nobody, whatever runs the test itself.
    if (child == 0) _exit(IsDebuggerAttached() ? 1 : 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
