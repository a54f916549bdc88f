#pragma once

#include <cstdint>

// The memory this process may use: the machine's physical memory, or less when an
// address-space or data limit is set. 0 when it cannot be told.
uint64_t MachineMemoryBytes();
