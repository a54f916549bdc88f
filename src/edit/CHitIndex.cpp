#include "edit/CHitIndex.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "edit/HitTest.h"
#include "model/CMap.h"
#include "platform/JobFlags.h"

namespace {

// A region covering more cells than this is looked at by every query instead.
constexpr int kMaxCellsPerRegion = 64;
constexpr int kMaxCellsPerSide = 4096;

// The float next to f towards minus infinity, inline: the library's nextafter is a call
// per coordinate of every region.
float Lower(float f) {
    if (f == 0) return -std::numeric_limits<float>::denorm_min();
    const auto bits = std::bit_cast<uint32_t>(f);
    return std::bit_cast<float>(f > 0 ? bits - 1 : bits + 1);
}
// v rounded downwards (Down) or upwards (Up) to a float; infinities and NaN stay.
float Down(double v) {
    const auto f = static_cast<float>(v);
    return f > v && std::isfinite(f) ? Lower(f) : f;
}
float Up(double v) { return -Down(-v); }

bool IsFinite(const rect_t& r) {
    return std::isfinite(r.x0) && std::isfinite(r.y0) && std::isfinite(r.x1) && std::isfinite(r.y1);
}

}  // namespace

void CHitIndex::Clear() {
    m_map = nullptr;
    m_regions.clear();
    m_cellStart.clear();
    m_entries.clear();
    m_wide.clear();
    m_boxes.clear();
}

int CHitIndex::CellX(double x) const {
    const double cell = std::floor((x - m_domain.x0) / m_cellWidth);
    return cell <= 0 ? 0 : cell >= static_cast<double>(m_columns - 1) ? m_columns - 1 : static_cast<int>(cell);
}

int CHitIndex::CellY(double y) const {
    const double cell = std::floor((y - m_domain.y0) / m_cellHeight);
    return cell <= 0 ? 0 : cell >= static_cast<double>(m_rows - 1) ? m_rows - 1 : static_cast<int>(cell);
}

// Cell indices grow with the coordinate, so a rectangle meeting the search box always
// shares a cell with it.
CHitIndex::SCellRange CHitIndex::CellsOf(const rect_t& r) const {
    return {CellX(r.x0), CellY(r.y0), CellX(r.x1), CellY(r.y1)};
}

void CHitIndex::Build(const CMap& map) {
    Clear();
    m_map = &map;
    // One walk through the regions, which lie scattered in memory; the passes below read
    // the copied bounds.
    std::vector<rect_t> bounds;
    for (int kind = KIND_POLYGON, run = 0; kind >= KIND_POI; --kind, ++run) {
        for (CRgn* rgn = map.rgns[kind].First(); rgn != nullptr; rgn = rgn->nextInKind) {
            m_regions.push_back(rgn);
            bounds.push_back(rgn->Bounds());
        }
        m_kindEnd[run] = static_cast<uint32_t>(m_regions.size());
    }

    m_boxes.reserve(bounds.size());
    for (const rect_t& b : bounds) m_boxes.push_back({Down(b.x0), Down(b.y0), Up(b.x1), Up(b.y1)});

    // Regions with empty bounds are left out: they cannot be hit, and any edit that
    // gives them points makes the owner rebuild.
    std::vector<uint32_t> indexed;
    m_domain = rect_t::Empty();
    for (uint32_t i = 0; i < m_regions.size(); ++i) {
        const rect_t& b = bounds[i];
        if (b.IsEmpty()) continue;
        if (!IsFinite(b)) {
            m_wide.push_back(i);
            continue;
        }
        indexed.push_back(i);
        m_domain.Extend(b);
    }

    // About one cell per region, shaped like the map.
    const double width = indexed.empty() ? 0 : static_cast<double>(m_domain.x1) - m_domain.x0;
    const double height = indexed.empty() ? 0 : static_cast<double>(m_domain.y1) - m_domain.y0;
    const double n = std::max<double>(1, static_cast<double>(indexed.size()) / 16);
    double side = std::sqrt(width * height / n);
    if (!(side > 0)) side = std::max(width, height) / n;
    m_columns = side > 0 ? static_cast<int>(std::clamp(std::ceil(width / side), 1.0, double{kMaxCellsPerSide})) : 1;
    m_rows = side > 0 ? static_cast<int>(std::clamp(std::ceil(height / side), 1.0, double{kMaxCellsPerSide})) : 1;
    m_cellWidth = width > 0 ? width / m_columns : 1.0;
    m_cellHeight = height > 0 ? height / m_rows : 1.0;

    const size_t cells = static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows);
    std::vector<uint32_t> counts(cells + 1, 0);
    std::vector<uint32_t> gridded;
    gridded.reserve(indexed.size());
    for (const uint32_t i : indexed) {
        const SCellRange c = CellsOf(bounds[i]);
        if ((c.x1 - c.x0 + 1) * (c.y1 - c.y0 + 1) > kMaxCellsPerRegion) {
            m_wide.push_back(i);
            continue;
        }
        gridded.push_back(i);
        for (int y = c.y0; y <= c.y1; ++y)
            for (int x = c.x0; x <= c.x1; ++x) ++counts[static_cast<size_t>(y) * m_columns + x];
    }
    m_cellStart.assign(cells + 1, 0);
    for (size_t c = 0; c < cells; ++c) m_cellStart[c + 1] = m_cellStart[c] + counts[c];
    m_entries.resize(m_cellStart[cells]);
    std::vector<uint32_t> fill(m_cellStart.begin(), m_cellStart.end() - 1);
    for (const uint32_t i : gridded) {
        const SCellRange c = CellsOf(bounds[i]);
        for (int y = c.y0; y <= c.y1; ++y)
            for (int x = c.x0; x <= c.x1; ++x) m_entries[fill[static_cast<size_t>(y) * m_columns + x]++] = i;
    }
    std::sort(m_wide.begin(), m_wide.end());
}

void CHitIndex::CollectCandidates(const rect_t& box) {
    m_candidates.assign(m_wide.begin(), m_wide.end());
    if (!m_entries.empty() && BoundsMeet(m_domain, box)) {
        const SCellRange c = CellsOf(box);
        for (int y = c.y0; y <= c.y1; ++y)
            for (int x = c.x0; x <= c.x1; ++x) {
                const size_t cell = static_cast<size_t>(y) * m_columns + x;
                m_candidates.insert(m_candidates.end(), m_entries.begin() + m_cellStart[cell],
                                    m_entries.begin() + m_cellStart[cell + 1]);
            }
    }
}

void CHitIndex::RegionsNear(const rect_t& box, std::vector<CRgn*>& out) {
    CollectCandidates(box);
    std::sort(m_candidates.begin(), m_candidates.end());
    m_candidates.erase(std::unique(m_candidates.begin(), m_candidates.end()), m_candidates.end());
    out.clear();
    for (const uint32_t i : m_candidates) out.push_back(m_regions[i]);
}

CHitItem CHitIndex::HitTest(CMap& map, point_t p, const SHitParams& params) {
    CHitItem result;
    for (const auto& image : map.images)
        if (!image->removed && !image->unavailable && image->rect.x0 <= p.x && p.x <= image->rect.x1 &&
            image->rect.y0 <= p.y && p.y <= image->rect.y1)
            result.image = image.get();
    if (IsStopRequested()) return result;

    const rect_t box = HitBox(p, params.tolerance);
    CollectCandidates(box);
    // Latest in search order first: the first region hit is the one the full search keeps.
    std::sort(m_candidates.begin(), m_candidates.end(), std::greater<>());
    m_candidates.erase(std::unique(m_candidates.begin(), m_candidates.end()), m_candidates.end());

    for (const uint32_t i : m_candidates) {
        const SBox& built = m_boxes[i];
        if (!BoundsMeet(rect_t{built.x0, built.y0, built.x1, built.y1}, box)) continue;
        CRgn* rgn = m_regions[i];
        if (rgn->IsDeleted() || !BoundsMeet(rgn->Bounds(), box)) continue;
        const SRegionHit hit = HitRegion(*rgn, p, params);
        if (!hit.IsHit()) continue;
        const size_t run = static_cast<size_t>(std::upper_bound(m_kindEnd.begin(), m_kindEnd.end(), i) - m_kindEnd.begin());
        return CHitItem{&map.rgns[KIND_POLYGON - run], rgn, hit.element, hit.origin, nullptr};
    }
    return result;
}
