#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "model/Geometry.h"

class CMap;
struct CRgn;

// The regions in drawing order (polygons, polylines, points, points of interest, each
// list in its order) with a grid over their bounds, so that a view of a small part of a
// huge map visits only the regions whose bounds meet it, in the same order as a walk of
// all four lists would. Rebuilt when the map's geometry revision or lists have changed.
class CRegionIndex {
public:
    // Which levels a pass shows: shown[l] for the levels it lists, beyond for the rest; the
    // default shows every level.
    struct SLevelFilter {
        std::span<const uint8_t> shown;
        bool beyond = true;
    };

    // Rebuilds when the index was built for another map or state of it. Map lock held.
    void Update(const CMap& map);

    // The drawing positions of the regions whose bounds meet vis, ascending; with a filter,
    // only those with an element or origin on a level it shows (attached ones always), so
    // that an overview passes over the many regions of the finer levels without reading them.
    void Query(const rect_t& vis, std::vector<uint32_t>& out) const { Query(vis, SLevelFilter{}, out); }
    void Query(const rect_t& vis, const SLevelFilter& levels, std::vector<uint32_t>& out) const;

    const CRgn& Region(uint32_t position) const { return *m_regions[position]; }
    // The list (0 polygons .. 3 points of interest) of a position and its first position.
    int ListOf(uint32_t position) const;
    uint32_t ListStart(int list) const { return list == 0 ? 0 : m_listEnd[static_cast<std::size_t>(list) - 1]; }
    std::size_t Size() const { return m_regions.size(); }

private:
    struct SShape {
        const CMap* map = nullptr;
        uint64_t revision = 0;
        std::array<const void*, 8> ends{};
        std::array<uint32_t, 4> counts{};
        friend bool operator==(const SShape&, const SShape&) = default;
    };
    // The levels from the lowest of a region's elements and origins to the highest they
    // reach (EndLevel included); removed ones count too, as undo brings them back without a
    // rebuild. low > top: nothing on any level.
    struct SLevelSpan {
        uint32_t low;
        uint32_t top;
    };
    static SLevelSpan LevelSpanOf(const CRgn& rgn);
    static bool Shows(const SLevelFilter& levels, const SLevelSpan& span);
    static SShape ShapeOf(const CMap& map);
    void Build(const CMap& map);
    int CellX(double x) const;
    int CellY(double y) const;

    SShape m_shape;
    std::vector<const CRgn*> m_regions;
    std::vector<rect_t> m_bounds;  // copies, read without touching the regions
    std::vector<SLevelSpan> m_levels;
    std::array<uint32_t, 4> m_listEnd{};
    rect_t m_domain;
    double m_cellWidth = 1;
    double m_cellHeight = 1;
    int m_columns = 1;
    int m_rows = 1;
    // Cell c holds m_entries[m_cellStart[c] .. m_cellStart[c + 1]), ascending.
    std::vector<uint32_t> m_cellStart;
    std::vector<uint32_t> m_entries;
    // Regions over many cells, or without finite bounds: looked at by every query.
    std::vector<uint32_t> m_wide;
};
