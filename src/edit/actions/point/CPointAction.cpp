#include "edit/actions/point/CPointAction.h"

#include "model/CMap.h"
#include "model/CodePage.h"
#include "model/Labels.h"
#include "model/MapLock.h"

CPointAction::CPointAction(CMap& map, CRgn& rgn, std::size_t element, std::size_t index)
    : m_map(map), m_rgn(rgn), m_element(element), m_index(index) {}

void CPointAction::AppendName(std::string& text, const char* verb) const {
    const CMapLockGuard lock(MapLock());
    text += verb;
    text += " [";
    text += RegionDescription(m_rgn, MapCodePage(m_map));
    text += "]";
}

CPointList& CPointAction::Points() const { return m_rgn.Elements()[m_element].points; }

void CPointAction::Refresh() const { m_map.RefreshRegion(m_rgn); }
