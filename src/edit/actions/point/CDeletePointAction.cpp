#include "edit/actions/point/CDeletePointAction.h"

#include "model/CRgn.h"
#include "model/MapLock.h"

CDeletePointAction::CDeletePointAction(CMap& map, CRgn& rgn, std::size_t element, std::size_t index)
    : CPointAction(map, rgn, element, index), m_removed(rgn.Elements()[element].points[index]) {}

bool CDeletePointAction::Do() {
    const CMapLockGuard lock(MapLock());
    auto& points = Points();
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(m_index));
    Refresh();
    return true;
}

void CDeletePointAction::Undo() {
    const CMapLockGuard lock(MapLock());
    auto& points = Points();
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(m_index), m_removed);
    Refresh();
}
