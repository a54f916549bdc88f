#pragma once

#include <cstdint>

// The processor faults that the crash guard turns into a report.
enum class EFaultKind {
    AccessViolation,
    IllegalInstruction,
    FloatDivideByZero,
    IntegerDivideByZero,
    StackOverflow,
};

// What the report tells of one fault. Trivially copyable: the signal handler fills it.
struct CFault {
    EFaultKind kind = EFaultKind::AccessViolation;
    uint64_t instruction = 0;  // address of the faulting instruction
    bool hasAccess = false;    // access violations only: the access below is known
    bool write = false;
    uint64_t address = 0;      // the address accessed
    // A bus error: the page exists in the address space but nothing backs it, as happens
    // when a mapped file is cut short while it is read.
    bool busError = false;
};
