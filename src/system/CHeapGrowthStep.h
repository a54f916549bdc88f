#pragma once

#include <cstddef>

// While it lives, the C heap grows in steps of at least step bytes. Threads that fill
// hundreds of megabytes at once otherwise enlarge their heaps in small steps, each of
// which locks the address space against every other thread's page faults. Only address
// space is taken ahead: pages become resident when they are written, as before. glibc
// keeps its mmap threshold fixed from the first change on (at its last value).
class CHeapGrowthStep {
public:
    explicit CHeapGrowthStep(std::size_t step);
    ~CHeapGrowthStep();
    CHeapGrowthStep(const CHeapGrowthStep&) = delete;
    CHeapGrowthStep& operator=(const CHeapGrowthStep&) = delete;

private:
    bool m_set = false;
};
