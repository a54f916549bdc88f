#pragma once

#include <mutex>

// The one process-wide lock around the document map. Recursive, as the platform's
// critical section was: an action's do may call helpers that take it again.
std::recursive_mutex& MapLock();

using CMapLockGuard = std::lock_guard<std::recursive_mutex>;
