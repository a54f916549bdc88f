#include "CScreenMap.h"

#include <stdexcept>

#include "edit/SelectAt.h"
#include "model/CMap.h"

CScreenMap::CScreenMap(CMap& map, const SViewStateRecord& record)
    : m_record(record), m_view(map), m_hits(map, m_history) {
    if (!(map.bounds == record.bounds) || map.aspect != record.aspect)
        throw std::runtime_error("the test's copy of the map does not have the bounds of the window's map");
    RestoreViewState(record, m_view);
}

SClientPoint CScreenMap::ToClient(point_t p) const { return {m_view.ToScreenX(p.x), m_view.ToScreenY(p.y)}; }

SRootPoint CScreenMap::ToRoot(SClientPoint p) const { return {m_record.left + p.x, m_record.top + p.y}; }

point_t CScreenMap::ToMap(SClientPoint p) const { return m_view.ToMap(p.x, p.y); }

bool CScreenMap::IsInMiddle(SClientPoint p) const {
    const int w = m_record.width;
    const int h = m_record.height;
    return p.x >= w / 4 && p.x < w - w / 4 && p.y >= h / 4 && p.y < h - h / 4;
}

const CRgn* CScreenMap::SelectAt(SClientPoint p) {
    ::SelectAt(m_selection, m_hits, m_view, p.x, p.y, false, false);
    return m_selection.Count() == 1 && m_selection[0].HasRegion() ? m_selection[0].region : nullptr;
}

std::optional<SPointHit> CScreenMap::PointAt(SClientPoint p) const {
    return HitTestPoint(m_selection, m_view, p.x, p.y);
}
