#include "edit/actions/region/CJoinLinesAction.h"

#include <algorithm>

#include "model/CMap.h"
#include "model/Labels.h"
#include "model/MapLock.h"

namespace {

// The one element that is not removed, or none.
const CRgnElement* OnlyElement(const CRgn& rgn, size_t* index = nullptr) {
    const CRgnElement* found = nullptr;
    for (size_t i = 0; i < rgn.Elements().size(); ++i) {
        if (rgn.Elements()[i].removed) continue;
        if (found != nullptr) return nullptr;
        found = &rgn.Elements()[i];
        if (index != nullptr) *index = i;
    }
    return found;
}

}  // namespace

std::optional<std::vector<point_t>> CJoinLinesAction::Joined(const CRgn& first, const CRgn& second) {
    if (&first == &second || !first.IsPolyline() || !second.IsPolyline() || first.IsDeleted() || second.IsDeleted())
        return std::nullopt;
    if (first.EffectiveTypeCode() != second.EffectiveTypeCode()) return std::nullopt;
    const CRgnElement* a = OnlyElement(first);
    const CRgnElement* b = OnlyElement(second);
    if (a == nullptr || b == nullptr || a->level != b->level || a->points.size() < 2 || b->points.size() < 2)
        return std::nullopt;
    std::vector<point_t> joined;
    std::vector<point_t> other(b->points.begin(), b->points.end());
    if (a->points.back() == other.front() || a->points.back() == other.back()) {
        if (a->points.back() != other.front()) std::reverse(other.begin(), other.end());
        joined.assign(a->points.begin(), a->points.end());
        joined.insert(joined.end(), other.begin() + 1, other.end());
    } else if (a->points.front() == other.back() || a->points.front() == other.front()) {
        if (a->points.front() != other.back()) std::reverse(other.begin(), other.end());
        joined = other;
        joined.insert(joined.end(), a->points.begin() + 1, a->points.end());
    } else {
        return std::nullopt;
    }
    return joined;
}

void CJoinLinesAction::GetName(std::string& text) const {
    const CMapLockGuard lock(MapLock());
    text += "join [";
    text += RegionDescription(m_first);
    text += "]";
}

bool CJoinLinesAction::Do() {
    const CMapLockGuard lock(MapLock());
    std::optional<std::vector<point_t>> joined = Joined(m_first, m_second);
    if (!joined || OnlyElement(m_first, &m_element) == nullptr) return false;
    m_original = m_first.Elements()[m_element].points;
    m_first.Elements()[m_element].points = std::move(*joined);
    m_second.flags |= RGN_DELETED;
    m_map.rgns[m_second.kind & 3].AddDeleted(1);
    m_map.RefreshRegion(m_first);
    return true;
}

void CJoinLinesAction::Undo() {
    const CMapLockGuard lock(MapLock());
    m_first.Elements()[m_element].points = m_original;
    m_second.flags &= ~RGN_DELETED;
    m_map.rgns[m_second.kind & 3].AddDeleted(-1);
    m_map.RefreshRegion(m_first);
}
