#pragma once

#include <string_view>

// The TracerPid field of a /proc/<pid>/status text; 0 when the field is missing.
long TracerPidOf(std::string_view status);

// True while a debugger (any ptrace tracer) is attached to the process.
// Async-signal-safe: asked inside the fault handler, where a debugger must see the fault itself.
bool IsDebuggerAttached();
