#pragma once

#include <cstdint>
#include <vector>

#include "model/CElementDetail.h"
#include "model/CInlineVector.h"
#include "model/Geometry.h"

// The points of one element: a tiny element's one or two points stay in place.
using CPointList = CInlineVector<point_t, 2>;

// One DataN= line: a polyline, a polygon ring or the coordinates of a point object on one level.
struct CRgnElement {
    CPointList points;  // file order; a ring does not repeat its first point
    rect_t bounds;                // empty until the map checks compute it
    uint32_t level = 0;
    uint32_t line = 0;    // 1-based line of the DataN line in the file read or last written
    uint32_t offset = 0;  // byte offset of the DataN line in that file
    float size = 0;
    float area = 0;
    bool hole = false;
    bool removed = false;
    // Place among the region's DataN=/OriginN= lines as read (saturating), which the
    // region's kept key lines refer to; edits make new elements with kNewOrder.
    uint16_t order = kNewOrder;
    static constexpr uint16_t kNewOrder = 0xffff;
    // Simplified point lists for drawing; CMap::GeometryChanged drops them.
    CDetailSlot detail;
};

// One OriginN= line: the position of a point object on one level.
struct CRgnOrigin {
    point_t point;
    uint32_t level = 0;
    uint32_t line = 0;
    uint32_t offset = 0;
    bool removed = false;
    uint16_t order = CRgnElement::kNewOrder;  // as CRgnElement::order
};
