#include "edit/actions/region/CAddElementAction.h"

#include "model/CMap.h"
#include "model/Labels.h"
#include "model/MapLock.h"

namespace {
constexpr uint32_t kNoPosition = 0xffffffffu;
}

void CAddElementAction::GetName(std::string& text) const {
    const CMapLockGuard lock(MapLock());
    text += "add element [";
    text += RegionDescription(m_rgn);
    text += "]";
}

bool CAddElementAction::Do() {
    if (m_points.empty()) return false;
    const CMapLockGuard lock(MapLock());
    if (m_added) {
        SetRemoved(false);
        return true;
    }
    m_index = m_rgn.Elements().size();
    CRgnElement& element = m_rgn.Elements().emplace_back();
    element.level = m_level;
    element.line = element.offset = kNoPosition;
    element.points = m_points;
    m_added = true;
    m_map.RefreshRegion(m_rgn);
    return true;
}

void CAddElementAction::Undo() {
    const CMapLockGuard lock(MapLock());
    SetRemoved(true);
}

bool CAddElementAction::Redo() { return Do(); }

void CAddElementAction::SetRemoved(bool removed) {
    m_rgn.Elements()[m_index].removed = removed;
    m_map.RefreshRegion(m_rgn);
}
