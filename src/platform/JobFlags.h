#pragma once

#include <atomic>

// The two flags shared by the window thread and the load thread: a job is running,
// and the user asked it to stop. Every parser polls the stop request.
std::atomic<bool>& BusyFlag();
std::atomic<bool>& StopRequestFlag();

inline bool IsStopRequested() { return StopRequestFlag().load(std::memory_order_relaxed); }
