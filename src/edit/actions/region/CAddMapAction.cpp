#include "edit/actions/region/CAddMapAction.h"

#include "model/CMap.h"
#include "model/MapLock.h"

bool CAddMapAction::Do() {
    const CMapLockGuard lock(MapLock());
    m_document.Merge(m_loaded);
    return true;
}
