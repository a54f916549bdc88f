#include "edit/actions/region/CAddRgnAction.h"

#include "model/CMap.h"
#include "model/Labels.h"
#include "model/MapLock.h"

namespace {
constexpr uint32_t kNoPosition = 0xffffffffu;  // the region has no text in any file yet
}

void CAddRgnAction::GetName(std::string& text) const {
    const CMapLockGuard lock(MapLock());
    text += "draw [";
    if (m_rgn != nullptr) text += RegionDescription(*m_rgn);
    text += "]";
}

bool CAddRgnAction::Do() {
    if (m_shape.points.empty()) return false;
    const CMapLockGuard lock(MapLock());
    CRgn& rgn = m_map.NewRegion(m_shape.kind, m_shape.typeCode);
    rgn.fileOffset = rgn.endOffset = rgn.line = rgn.ordinal = kNoPosition;
    rgn.section = m_map.SectionForNewRegion();
    CRgnElement& element = rgn.Elements().emplace_back();
    element.level = m_shape.level;
    element.line = element.offset = kNoPosition;
    element.points = m_shape.points;
    m_map.RefreshRegion(rgn);
    m_rgn = &rgn;
    return true;
}

void CAddRgnAction::Undo() {
    const CMapLockGuard lock(MapLock());
    m_rgn->flags |= RGN_DELETED;
    m_map.rgns[m_rgn->kind & 3].AddDeleted(1);
}

bool CAddRgnAction::Redo() {
    const CMapLockGuard lock(MapLock());
    m_rgn->flags &= ~RGN_DELETED;
    m_map.rgns[m_rgn->kind & 3].AddDeleted(-1);
    return true;
}
