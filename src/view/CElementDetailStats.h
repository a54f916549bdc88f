#pragma once

#include <cstdint>

class CMap;

// What the simplified point lists of a map take, beside its points: for the benchmarks
// and the memory test.
struct SElementDetailSize {
    uint64_t detailBytes = 0;
    uint64_t pointBytes = 0;
};
SElementDetailSize MeasureElementDetail(const CMap& map);
