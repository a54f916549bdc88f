#include "edit/actions/region/CDeleteImageAction.h"

#include "model/CRasterImage.h"
#include "model/MapLock.h"

void CDeleteImageAction::GetName(std::string& text) const {
    text += "delete [";
    text += m_image.path;
    text += "]";
}

bool CDeleteImageAction::Do() {
    const CMapLockGuard lock(MapLock());
    m_image.removed = true;
    return true;
}

void CDeleteImageAction::Undo() {
    const CMapLockGuard lock(MapLock());
    m_image.removed = false;
}
