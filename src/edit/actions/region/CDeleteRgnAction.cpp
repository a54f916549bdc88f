#include "edit/actions/region/CDeleteRgnAction.h"

#include "model/CRgnList.h"
#include "model/Labels.h"
#include "model/MapLock.h"

void CDeleteRgnAction::GetName(std::string& text) const {
    const CMapLockGuard lock(MapLock());
    text += "delete [";
    text += RegionDescription(m_rgn);
    text += "]";
}

bool CDeleteRgnAction::Do() {
    const CMapLockGuard lock(MapLock());
    m_rgn.flags |= RGN_DELETED;
    m_list.AddDeleted(1);
    return true;
}

void CDeleteRgnAction::Undo() {
    const CMapLockGuard lock(MapLock());
    m_rgn.flags &= ~RGN_DELETED;
    m_list.AddDeleted(-1);
}
