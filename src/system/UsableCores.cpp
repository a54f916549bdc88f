#include "system/UsableCores.h"

#include <algorithm>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

unsigned UsableCores(unsigned limit) {
    const unsigned atMost = std::max(limit, 1u);
#ifdef __linux__
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof(cpus), &cpus) == 0)
        return std::clamp(static_cast<unsigned>(CPU_COUNT(&cpus)), 1u, atMost);
#endif
    return std::clamp(std::thread::hardware_concurrency(), 1u, atMost);
}
