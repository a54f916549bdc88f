#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "edit/CHitItem.h"
#include "edit/SHitParams.h"
#include "model/Geometry.h"

class CMap;
struct CRgn;

// A grid over the regions' bounds that answers HitTest with exactly its result while
// looking at a few regions instead of all of them.
//
// It is exact while every region's bounds lie within the bounds it was built with and
// the region lists are unchanged; its owner rebuilds it after anything else.
class CHitIndex {
public:
    void Build(const CMap& map);
    void Clear();
    bool IsBuilt() const { return m_map != nullptr; }
    const CMap* BuiltFor() const { return m_map; }

    // The map lock must be held; map must be the map it was built for.
    CHitItem HitTest(CMap& map, point_t p, const SHitParams& params);
    // Every region whose bounds may meet the box, each once, in no particular order
    // (snapping looks at their vertices). The map lock must be held.
    void RegionsNear(const rect_t& box, std::vector<CRgn*>& out);

private:
    // The wide regions and those of every cell the box meets, unsorted, into m_candidates.
    void CollectCandidates(const rect_t& box);
    struct SCellRange {
        int x0, y0, x1, y1;
    };
    SCellRange CellsOf(const rect_t& r) const;
    int CellX(double x) const;
    int CellY(double y) const;

    const CMap* m_map = nullptr;
    // Regions in search order: polygons, polylines, points, points of interest, each
    // list in its order; a later entry beats an earlier one.
    std::vector<CRgn*> m_regions;
    std::array<uint32_t, 4> m_kindEnd{};  // end of each kind's run in m_regions, polygons first
    rect_t m_domain;
    double m_cellWidth = 1;
    double m_cellHeight = 1;
    int m_columns = 1;
    int m_rows = 1;
    // Cell c holds m_entries[m_cellStart[c] .. m_cellStart[c + 1]), ascending.
    std::vector<uint32_t> m_cellStart;
    std::vector<uint32_t> m_entries;
    // Regions over many cells, and regions whose bounds are not finite: always looked at.
    std::vector<uint32_t> m_wide;
    std::vector<uint32_t> m_candidates;  // kept between queries to spare the allocation
    // Each region's bounds as built, rounded outwards to floats: a first test that spares
    // most candidates a look at the region, which lies scattered in memory and may keep
    // its bounds in a block of its own.
    struct SBox {
        float x0, y0, x1, y1;
    };
    std::vector<SBox> m_boxes;
};
