#pragma once

#include <cstddef>
#include <cstdint>

// Longest text FormatPolishCoordinate writes.
constexpr size_t kMaxPolishCoordinate = 64;

// Writes v with exactly `digits` digits after the point into out (no NUL) and returns
// the length, rounded half away from zero: 12.3456789 with 5 digits is 12.34568.
size_t FormatPolishCoordinate(double v, unsigned digits, char* out);
// The same text for the coordinate of k units of 1e-7 degree, without the division.
size_t FormatPolishGridCoordinate(int32_t k, unsigned digits, char* out);
