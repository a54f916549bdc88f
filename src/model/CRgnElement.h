#pragma once

#include <cstdint>
#include <vector>

#include "model/CElementDetail.h"
#include "model/CPointList.h"
#include "model/Geometry.h"

// One DataN= line: a polyline, a polygon ring or the coordinates of a point object on one level.
struct CRgnElement {
    CPointList points;  // file order; a ring does not repeat its first point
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

    // The smallest rectangle of the points. Worked out from one or two points, which
    // is as cheap as reading it; a longer list keeps it, and it is empty there until
    // the map checks or an edit's refresh set it. A map of tiny elements would
    // otherwise pay 32 bytes for each of them.
    rect_t Bounds() const {
        if (points.size() > kPointsWithoutBounds) return *points.HeapHeader();
        return points.Extent();
    }
    // Keeps r as the bounds of a list of more than two points; the bounds of a shorter
    // one always follow its points.
    void SetBounds(const rect_t& r) {
        if (rect_t* kept = points.HeapHeader()) *kept = r;
    }
    static constexpr size_t kPointsWithoutBounds = 2;
    static_assert(CPointList::kGridInPlace <= kPointsWithoutBounds, "a list that keeps bounds is on the heap");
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
