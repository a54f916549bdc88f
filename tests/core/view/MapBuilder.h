#pragma once

#include <utility>
#include <vector>

#include "model/CMap.h"
#include "model/MapChecks.h"

// Builds small maps in memory for the view tests; Finish runs the map checks, which
// compute bounds, sizes and areas, sort the polygons and place the labels.
class CMapBuilder {
public:
    explicit CMapBuilder(CMap& map) : m_map(map) {}

    CRgn& Region(uint16_t kind, uint16_t type, std::vector<std::vector<point_t>> elements, uint32_t level = 0,
                 const char* label = "") {
        CRgn& rgn = m_map.NewRegion(kind, type);
        rgn.label = label;
        rgn.ordinal = m_ordinal++;
        rgn.line = 10 * rgn.ordinal + 1;
        for (auto& points : elements) {
            CRgnElement e;
            e.points = std::move(points);
            e.level = level;
            rgn.Elements().push_back(std::move(e));
        }
        return rgn;
    }
    CRgn& Poi(uint16_t type, point_t at, const char* label = "", uint32_t level = 0) {
        return Origin(KIND_POI, type, at, label, level);
    }
    // A point object of either kind at one origin.
    CRgn& Origin(uint16_t kind, uint16_t type, point_t at, const char* label = "", uint32_t level = 0) {
        CRgn& rgn = Region(kind, type, {}, level, label);
        CRgnOrigin o;
        o.point = at;
        o.level = level;
        rgn.Origins().push_back(o);
        return rgn;
    }
    // A square ring of the given side in degrees, counter-clockwise from its south-west corner.
    static std::vector<point_t> Square(float x, float y, float side) {
        return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
    }
    bool Finish() { return RunMapChecks(m_map); }

private:
    CMap& m_map;
    uint32_t m_ordinal = 0;
};
