#pragma once

#include <cstdint>

// The datum that a foreign file's coordinates are given in.
enum class EDatum : uint8_t {
    Wgs84 = 0,
    Pulkovo1942 = 1,
    Unsupported = 2,
};
