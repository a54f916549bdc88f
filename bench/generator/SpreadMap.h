#pragma once

#include <memory>

#include "model/CMap.h"

// A map of small objects of every kind spread evenly over about 10 by 6 degrees around
// latitude 50 (the size of a large country map): 20% polygons, 40% polylines, 10% points,
// 30% points of interest, six points a line or ring, derived values as after a load.
struct SSpreadArea {
    static constexpr double kWest = 15, kSouth = 47, kWidth = 10, kHeight = 6;
};

// With `randomLevels` the objects lie on levels 0 to 2, otherwise all on level 0.
std::unique_ptr<CMap> GenerateSpreadMap(int regions, bool randomLevels);
