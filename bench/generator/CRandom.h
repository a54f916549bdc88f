#pragma once

#include <cstdint>

// A small deterministic generator (splitmix64): the same seed gives the same map on
// every platform, which the standard distributions do not promise.
class CRandom {
public:
    explicit CRandom(uint64_t seed) : m_state(seed) {}

    uint64_t Next() {
        uint64_t z = (m_state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, n); n > 0.
    uint32_t Below(uint32_t n) { return static_cast<uint32_t>(((Next() >> 32) * n) >> 32); }
    // Uniform in [lo, hi].
    int32_t Between(int32_t lo, int32_t hi) {
        return lo + static_cast<int32_t>(Below(static_cast<uint32_t>(hi - lo) + 1));
    }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    bool Chance(double p) { return Unit() < p; }

private:
    uint64_t m_state;
};
