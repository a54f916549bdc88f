#pragma once

#include <cstdint>

// The map projection that a raster calibration names. Latitude/Longitude rasters are
// placed by the affine fit; the others through PROJ with the projection's parameters.
enum class EProjection : uint8_t {
    LatitudeLongitude = 0,
    Mercator = 1,
    TransverseMercator = 2,
    LambertConformalConic = 4,
    UniversalTransverseMercator = 5,
    Grid = 6,  // a national grid that OziExplorer names, with fixed parameters
};
