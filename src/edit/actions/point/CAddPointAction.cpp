#include "edit/actions/point/CAddPointAction.h"

#include "model/CRgn.h"
#include "model/MapLock.h"

bool CAddPointAction::Do() {
    const CMapLockGuard lock(MapLock());
    auto& points = Points();
    const std::size_t next = m_rgn.IsPolygon() ? (m_index + 1) % points.size() : m_index + 1;
    const point_t a = points[m_index];
    const point_t b = points[next];
    const point_t mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(m_index + 1), mid);
    Refresh();
    return true;
}

void CAddPointAction::Undo() {
    const CMapLockGuard lock(MapLock());
    auto& points = Points();
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(m_index + 1));
    Refresh();
}
