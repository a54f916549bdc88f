#include "io/FaultReport.h"

#include "io/CErrorLog.h"

namespace {

constexpr const char* kSeparator = "------------------------------";

}  // namespace

const char* FaultKindText(EFaultKind kind) {
    switch (kind) {
    case EFaultKind::AccessViolation: return "access violation";
    case EFaultKind::IllegalInstruction: return "illegal instruction";
    case EFaultKind::FloatDivideByZero: return "divide by zero (floating-point)";
    case EFaultKind::IntegerDivideByZero: return "divide by zero (integer)";
    case EFaultKind::StackOverflow: return "stack overlow";
    }
    return "";
}

void LogFaultReport(const CFault& fault, const COsVersion& os, CErrorLog& log) {
    log.Warning("Internal error.");
    log.Message("Please send this error log to the Karteo developers (karteo-support@velk.org):");
    log.Message("%s", kSeparator);
    // The report's addresses are 32 bits wide; on a 64-bit system it shows their low half.
    log.Message("Instruction at [0x%08x] caused %s.", static_cast<uint32_t>(fault.instruction),
                FaultKindText(fault.kind));
    if (fault.kind == EFaultKind::AccessViolation && fault.hasAccess)
        log.Message("Attempt to %s to [0x%08x] which is illegal address.", fault.write ? "write" : "read",
                    static_cast<uint32_t>(fault.address));
    log.Message("OS: %s %d.%d %s", os.family.c_str(), os.major, os.minor, os.rest.c_str());
    log.Message("Version: 0.52b");
    log.Message("%s", kSeparator);
}
