#include "edit/actions/region/CDeleteElementAction.h"

#include "model/CRgn.h"
#include "model/Labels.h"
#include "model/MapLock.h"

void CDeleteElementAction::GetName(std::string& text) const {
    const CMapLockGuard lock(MapLock());
    text += "delete element of [";
    text += RegionDescription(m_rgn);
    text += "]";
}

bool& CDeleteElementAction::RemovedFlag() const {
    return m_part == EPart::Origin ? m_rgn.origins[m_index].removed : m_rgn.elements[m_index].removed;
}

bool CDeleteElementAction::Do() {
    const CMapLockGuard lock(MapLock());
    RemovedFlag() = true;
    return true;
}

void CDeleteElementAction::Undo() {
    const CMapLockGuard lock(MapLock());
    RemovedFlag() = false;
}
