#include "edit/actions/region/CDetachFileAction.h"

#include "model/CMapFile.h"
#include "model/MapLock.h"

void CDetachFileAction::GetName(std::string& text) const {
    text += "delete [";
    text += m_file.path;
    text += "]";
}

bool CDetachFileAction::Do() {
    const CMapLockGuard lock(MapLock());
    m_file.removed = true;
    return true;
}

void CDetachFileAction::Undo() {
    const CMapLockGuard lock(MapLock());
    m_file.removed = false;
}
