#pragma once

#include <cstdint>

// The map projection that a raster calibration names. Only Latitude/Longitude and
// Transverse Mercator rasters can be placed; the others are recognised to be refused.
enum class EProjection : uint8_t {
    LatitudeLongitude = 0,
    Mercator = 1,
    TransverseMercator = 2,
    LambertConformalConic = 4,
};
