#include "system/MachineMemory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

uint64_t MachineMemoryBytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    uint64_t bytes = pages > 0 && pageSize > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize) : 0;
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit limit{};
        if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            bytes = bytes == 0 ? static_cast<uint64_t>(limit.rlim_cur) : std::min<uint64_t>(bytes, limit.rlim_cur);
    }
    return bytes;
}
