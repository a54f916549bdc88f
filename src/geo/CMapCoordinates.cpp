#include "geo/CMapCoordinates.h"

#include <cassert>
#include <type_traits>

#include "model/CMap.h"

namespace {

// Visits, in TransformMap's order, what it changes: bound(rect) for every bounds it
// rebuilds and point(p) for every coordinate it transforms. Const or not as the map is.
template <typename Map, typename Bound, typename Point>
void VisitTransformed(Map& map, Bound bound, Point point) {
    for (int kind = KIND_POLYGON; kind >= KIND_POI; --kind) {
        for (auto* rgn = map.rgns[kind].First(); rgn != nullptr; rgn = rgn->nextInKind) {
            if (rgn->IsDeleted() || (rgn->flags & RGN_ATTACHED) != 0) continue;
            // A lone element's or origin's bounds follow it; only a region of more keeps its own.
            rect_t regionBounds = rgn->Bounds();
            bound(regionBounds);
            if constexpr (!std::is_const_v<std::remove_reference_t<decltype(*rgn)>>) rgn->SetBounds(regionBounds);
            for (auto& origin : rgn->Origins())
                if (!origin.removed) point(origin.point);
            for (auto& element : rgn->Elements()) {
                if (element.removed) continue;
                // Bounds of one or two points follow them; only a longer list keeps its own.
                rect_t kept = element.Bounds();
                bound(kept);
                if constexpr (!std::is_const_v<std::remove_reference_t<decltype(element)>>) {
                    element.SetBounds(kept);
                    element.points.Update(point);
                } else {
                    for (point_t p : element.points) point(p);
                }
            }
            if ((rgn->flags & RGN_LABEL_PLACED) != 0) point(rgn->labelAnchor);
        }
    }
}

}  // namespace

CMapCoordinates CMapCoordinates::Of(const CMap& map) {
    CMapCoordinates kept;
    kept.m_mapBounds = map.bounds;
    VisitTransformed(
        map, [&](const rect_t& r) { kept.m_bounds.push_back(r); }, [&](const point_t& p) { kept.m_points.push_back(p); });
    return kept;
}

void CMapCoordinates::RestoreInto(CMap& map) const {
    std::size_t bound = 0;
    std::size_t point = 0;
    // Running past the end would mean another map; stop there rather than read beyond.
    VisitTransformed(
        map,
        [&](rect_t& r) {
            if (bound < m_bounds.size()) r = m_bounds[bound];
            ++bound;
        },
        [&](point_t& p) {
            if (point < m_points.size()) p = m_points[point];
            ++point;
        });
    assert(bound == m_bounds.size() && point == m_points.size());
    map.bounds = m_mapBounds;
    map.AllGeometryChanged();
}
