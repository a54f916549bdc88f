#pragma once

#include <cstdint>
#include <vector>

#include "model/Geometry.h"

// One DataN= line: a polyline, a polygon ring or the coordinates of a point object on one level.
struct CRgnElement {
    std::vector<point_t> points;  // file order; a ring does not repeat its first point
    rect_t bounds;                // empty until the map checks compute it
    uint32_t level = 0;
    uint32_t line = 0;    // 1-based line of the DataN line in the file read or last written
    uint32_t offset = 0;  // byte offset of the DataN line in that file
    float size = 0;
    float area = 0;
    bool hole = false;
    bool removed = false;
};

// One OriginN= line: the position of a point object on one level.
struct CRgnOrigin {
    point_t point;
    uint32_t level = 0;
    uint32_t line = 0;
    uint32_t offset = 0;
    bool removed = false;
};
