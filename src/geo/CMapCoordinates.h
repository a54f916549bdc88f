#pragma once

#include <vector>

#include "model/Geometry.h"

class CMap;

// The coordinates and bounds that TransformMap changes, kept so that they can be put back
// bit for bit: applying the inverse transformation in floating point lands next to the
// original coordinates, not on them.
class CMapCoordinates {
public:
    // The map's bounds and, for every region that TransformMap transforms, its bounds, the
    // points of its live origins and elements, their bounds and its label anchor.
    static CMapCoordinates Of(const CMap& map);
    // Puts them back. The map must hold the same live regions with the same numbers of
    // points as when they were kept, as it does when an undo follows its do.
    void RestoreInto(CMap& map) const;

    bool IsEmpty() const { return m_points.empty() && m_bounds.empty(); }

private:
    rect_t m_mapBounds;
    std::vector<rect_t> m_bounds;
    std::vector<point_t> m_points;
};
