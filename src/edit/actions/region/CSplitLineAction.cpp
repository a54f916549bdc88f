#include "edit/actions/region/CSplitLineAction.h"

#include "edit/RegionAttributes.h"
#include "model/CMap.h"
#include "model/Labels.h"
#include "model/MapLock.h"

namespace {
constexpr uint32_t kNoPosition = 0xffffffffu;
}

bool CSplitLineAction::CanSplit(const CRgn& rgn, size_t element, size_t index) {
    if (!rgn.IsPolyline() || rgn.IsDeleted() || element >= rgn.Elements().size()) return false;
    const CRgnElement& e = rgn.Elements()[element];
    return !e.removed && index > 0 && index + 1 < e.points.size();
}

void CSplitLineAction::GetName(std::string& text) const {
    const CMapLockGuard lock(MapLock());
    text += "split [";
    text += RegionDescription(m_rgn);
    text += "]";
}

bool CSplitLineAction::Do() {
    const CMapLockGuard lock(MapLock());
    if (m_new == nullptr && !CanSplit(m_rgn, m_element, m_index)) return false;
    CRgnElement& element = m_rgn.Elements()[m_element];
    if (m_new == nullptr) {
        m_original = element.points;
        CRgn& part = m_map.NewDetachedRegion(m_rgn.kind, m_rgn.typeCode);
        // The same kept keys (RoadID, CityName, ...) and the same kind of section.
        CopyRegionAttributes(m_rgn, part);
        part.fileOffset = part.endOffset = part.line = part.ordinal = kNoPosition;
        CRgnElement& tail = part.Elements().emplace_back();
        tail.level = element.level;
        tail.order = element.order;
        tail.line = tail.offset = kNoPosition;
        tail.points.assign(m_original.begin() + static_cast<std::ptrdiff_t>(m_index), m_original.end());
        // Right after the original in the file order.
        part.nextInFile = m_rgn.nextInFile;
        m_rgn.nextInFile = &part;
        if (m_map.lastInFile == &m_rgn) m_map.lastInFile = &part;
        m_new = &part;
    } else {
        m_new->flags &= ~RGN_DELETED;
        m_map.rgns[m_new->kind & 3].AddDeleted(-1);
    }
    element.points.assign(m_original.begin(), m_original.begin() + static_cast<std::ptrdiff_t>(m_index) + 1);
    m_map.RefreshRegion(m_rgn);
    m_map.RefreshRegion(*m_new);
    return true;
}

void CSplitLineAction::Undo() {
    const CMapLockGuard lock(MapLock());
    m_rgn.Elements()[m_element].points = m_original;
    m_new->flags |= RGN_DELETED;
    m_map.rgns[m_new->kind & 3].AddDeleted(1);
    m_map.RefreshRegion(m_rgn);
}

bool CSplitLineAction::Redo() { return Do(); }
