#include "edit/actions/point/CMovePointAction.h"

#include "model/CRgn.h"
#include "model/MapLock.h"

CMovePointAction::CMovePointAction(CMap& map, CRgn& rgn, std::size_t element, std::size_t index, point_t to)
    : CPointAction(map, rgn, element, index), m_new(to), m_old(rgn.Elements()[element].points[index]) {}

void CMovePointAction::Put(point_t p) {
    const CMapLockGuard lock(MapLock());
    Points().Set(m_index, p);
    Refresh();
}

bool CMovePointAction::Do() {
    Put(m_new);
    return true;
}

void CMovePointAction::Undo() { Put(m_old); }
