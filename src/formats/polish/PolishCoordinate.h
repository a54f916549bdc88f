#pragma once

#include <cstddef>

// Longest text FormatPolishCoordinate writes.
constexpr size_t kMaxPolishCoordinate = 64;

// Writes v with exactly `digits` digits after the point into out (no NUL) and returns
// the length, rounded half away from zero: 12.3456789 with 5 digits is 12.34568.
size_t FormatPolishCoordinate(double v, unsigned digits, char* out);
