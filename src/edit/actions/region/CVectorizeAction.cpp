#include "edit/actions/region/CVectorizeAction.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "model/CMap.h"
#include "model/MapLock.h"
#include "model/TypeCatalogue.h"

namespace {
constexpr uint32_t kNoPosition = 0xffffffffu;  // the region has no text in any file yet
}

bool CVectorizeAction::Do() {
    const CMapLockGuard lock(MapLock());
    CRgn& rgn = m_map.NewRegion(KIND_POLYLINE, 0);
    rgn.type = UnknownTypeDesc();
    rgn.fileOffset = rgn.endOffset = rgn.line = rgn.ordinal = kNoPosition;
    rgn.file = nullptr;
    rgn.flags = 0;

    CRgnElement& element = rgn.Elements().emplace_back();
    element.level = 0;
    element.line = element.offset = kNoPosition;
    element.points = std::move(m_points);
    rect_t bounds;
    for (const point_t& p : element.points) bounds.Extend(p);
    element.SetBounds(bounds);
    element.size = ElementSize(element.points);
    element.area = 0;

    rgn.SetBounds(bounds);
    rgn.extent = RegionExtent(rgn);
    m_map.maxPoints = std::max(m_map.maxPoints, static_cast<uint32_t>(element.points.size()));
    m_rgn = &rgn;
    return true;
}

void CVectorizeAction::Undo() {
    const CMapLockGuard lock(MapLock());
    m_rgn->flags |= RGN_DELETED;
    m_map.rgns[KIND_POLYLINE].AddDeleted(1);
}

bool CVectorizeAction::Redo() {
    const CMapLockGuard lock(MapLock());
    m_rgn->flags &= ~RGN_DELETED;
    m_map.rgns[KIND_POLYLINE].AddDeleted(-1);
    return true;
}
