#include "view/CRegionIndex.h"

#include <algorithm>
#include <cmath>

#include "model/CMap.h"

namespace {

constexpr int kMaxCellsPerRegion = 64;
constexpr int kMaxCellsPerSide = 2048;
constexpr double kRegionsPerCell = 8;

bool IsFinite(const rect_t& r) {
    return std::isfinite(r.x0) && std::isfinite(r.y0) && std::isfinite(r.x1) && std::isfinite(r.y1);
}

// The renderer's test, as it stood before the index: bounds that are not numbers meet.
bool Meet(const rect_t& a, const rect_t& b) { return !(a.x1 < b.x0 || a.x0 > b.x1 || a.y1 < b.y0 || a.y0 > b.y1); }

constexpr int kListOrder[4] = {KIND_POLYGON, KIND_POLYLINE, KIND_POINT, KIND_POI};

}  // namespace

CRegionIndex::SShape CRegionIndex::ShapeOf(const CMap& map) {
    SShape shape;
    shape.map = &map;
    shape.revision = map.GeometryRevision();
    for (std::size_t k = 0; k < 4; ++k) {
        shape.ends[2 * k] = map.rgns[k].First();
        shape.ends[2 * k + 1] = map.rgns[k].Last();
        shape.counts[k] = map.rgns[k].Count();
    }
    return shape;
}

CRegionIndex::SLevelSpan CRegionIndex::LevelSpanOf(const CRgn& rgn) {
    if ((rgn.flags & RGN_ATTACHED) != 0) return {0, UINT32_MAX};
    SLevelSpan span{UINT32_MAX, 0};
    for (const CRgnElement& e : rgn.Elements()) {
        span.low = std::min(span.low, e.level);
        span.top = std::max(span.top, rgn.ReachLevel(e));
    }
    for (const CRgnOrigin& o : rgn.Origins()) {
        span.low = std::min(span.low, o.level);
        span.top = std::max(span.top, o.level);
    }
    return span;
}

bool CRegionIndex::Shows(const SLevelFilter& levels, const SLevelSpan& span) {
    const std::size_t n = levels.shown.size();
    if (n == 0 && levels.beyond) return true;  // every level: every region, as without a filter
    if (span.low > span.top) return false;
    for (std::size_t l = span.low; l <= span.top && l < n; ++l)
        if (levels.shown[l] != 0) return true;
    return span.top >= n && levels.beyond;
}

void CRegionIndex::Update(const CMap& map) {
    const SShape shape = ShapeOf(map);
    if (shape == m_shape) return;
    Build(map);
    m_shape = shape;
}

int CRegionIndex::CellX(double x) const {
    const double cell = std::floor((x - m_domain.x0) / m_cellWidth);
    return cell <= 0 ? 0 : cell >= m_columns - 1 ? m_columns - 1 : static_cast<int>(cell);
}

int CRegionIndex::CellY(double y) const {
    const double cell = std::floor((y - m_domain.y0) / m_cellHeight);
    return cell <= 0 ? 0 : cell >= m_rows - 1 ? m_rows - 1 : static_cast<int>(cell);
}

int CRegionIndex::ListOf(uint32_t position) const {
    int list = 0;
    while (list < 3 && position >= m_listEnd[static_cast<std::size_t>(list)]) ++list;
    return list;
}

void CRegionIndex::Build(const CMap& map) {
    m_regions.clear();
    m_bounds.clear();
    m_levels.clear();
    m_wide.clear();
    for (int list = 0; list < 4; ++list) {
        for (const CRgn* rgn = map.rgns[kListOrder[list]].First(); rgn != nullptr; rgn = rgn->nextInKind) {
            m_regions.push_back(rgn);
            m_bounds.push_back(rgn->Bounds());
            m_levels.push_back(LevelSpanOf(*rgn));
        }
        m_listEnd[static_cast<std::size_t>(list)] = static_cast<uint32_t>(m_regions.size());
    }

    // Regions with empty or not finite bounds go into the list every query looks at.
    std::vector<uint32_t> indexed;
    m_domain = rect_t::Empty();
    for (uint32_t i = 0; i < m_regions.size(); ++i) {
        const rect_t& b = m_bounds[i];
        if (b.IsEmpty() || !IsFinite(b)) {
            m_wide.push_back(i);
            continue;
        }
        indexed.push_back(i);
        m_domain.Extend(b);
    }

    const double width = indexed.empty() ? 0 : m_domain.x1 - m_domain.x0;
    const double height = indexed.empty() ? 0 : m_domain.y1 - m_domain.y0;
    const double n = std::max(1.0, static_cast<double>(indexed.size()) / kRegionsPerCell);
    double side = std::sqrt(width * height / n);
    if (!(side > 0)) side = std::max(width, height) / n;
    m_columns = side > 0 ? static_cast<int>(std::clamp(std::ceil(width / side), 1.0, double{kMaxCellsPerSide})) : 1;
    m_rows = side > 0 ? static_cast<int>(std::clamp(std::ceil(height / side), 1.0, double{kMaxCellsPerSide})) : 1;
    m_cellWidth = width > 0 ? width / m_columns : 1.0;
    m_cellHeight = height > 0 ? height / m_rows : 1.0;

    const auto cells = static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows);
    std::vector<uint32_t> counts(cells, 0);
    std::vector<uint32_t> gridded;
    gridded.reserve(indexed.size());
    for (const uint32_t i : indexed) {
        const rect_t& b = m_bounds[i];
        const int x0 = CellX(b.x0), x1 = CellX(b.x1), y0 = CellY(b.y0), y1 = CellY(b.y1);
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsPerRegion) {
            m_wide.push_back(i);
            continue;
        }
        gridded.push_back(i);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) ++counts[static_cast<std::size_t>(y) * m_columns + x];
    }
    m_cellStart.assign(cells + 1, 0);
    for (std::size_t c = 0; c < cells; ++c) m_cellStart[c + 1] = m_cellStart[c] + counts[c];
    m_entries.resize(m_cellStart[cells]);
    std::vector<uint32_t> fill(m_cellStart.begin(), m_cellStart.end() - 1);
    // Ascending positions go in ascending: each cell's run stays sorted.
    for (const uint32_t i : gridded) {
        const rect_t& b = m_bounds[i];
        const int x0 = CellX(b.x0), x1 = CellX(b.x1), y0 = CellY(b.y0), y1 = CellY(b.y1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) m_entries[fill[static_cast<std::size_t>(y) * m_columns + x]++] = i;
    }
    std::sort(m_wide.begin(), m_wide.end());
}

void CRegionIndex::Query(const rect_t& vis, const SLevelFilter& levels, std::vector<uint32_t>& out) const {
    out.clear();
    if (m_regions.empty()) return;
    const bool gridMet = !m_entries.empty() && Meet(m_domain, vis);
    const int x0 = CellX(vis.x0), x1 = CellX(vis.x1), y0 = CellY(vis.y0), y1 = CellY(vis.y1);
    const auto queried = gridMet ? static_cast<double>(x1 - x0 + 1) * (y1 - y0 + 1) : 0.0;
    if (queried * 4 >= static_cast<double>(m_columns) * m_rows) {
        // Most of the map in view: one pass over the copied bounds beats merging the cells.
        for (uint32_t i = 0; i < m_bounds.size(); ++i)
            if (Meet(m_bounds[i], vis) && Shows(levels, m_levels[i])) out.push_back(i);
        return;
    }
    for (const uint32_t i : m_wide)
        if (Meet(m_bounds[i], vis) && Shows(levels, m_levels[i])) out.push_back(i);
    if (gridMet)
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const std::size_t cell = static_cast<std::size_t>(y) * m_columns + x;
                for (uint32_t e = m_cellStart[cell]; e < m_cellStart[cell + 1]; ++e)
                    if (Meet(m_bounds[m_entries[e]], vis) && Shows(levels, m_levels[m_entries[e]]))
                        out.push_back(m_entries[e]);
            }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}
