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
    return m_part == EPart::Origin ? m_rgn.Origins()[m_index].removed : m_rgn.Elements()[m_index].removed;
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
