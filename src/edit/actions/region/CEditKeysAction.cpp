#include "edit/actions/region/CEditKeysAction.h"

#include <utility>

#include "model/CMap.h"
#include "model/CodePage.h"
#include "model/Labels.h"
#include "model/MapLock.h"

namespace {
constexpr uint32_t kDirFlags = RGN_DIR_INDICATOR | RGN_HAS_DIR_INDICATOR;
}

CEditKeysAction::SKeys CEditKeysAction::KeysOf(const CRgn& rgn) {
    return {rgn.typeCode, rgn.type, rgn.label.str(), rgn.flags & kDirFlags, rgn.endLevel, rgn.keys};
}

CEditKeysAction::CEditKeysAction(CMap& map, std::vector<SChange> changes) : m_map(map), m_changes(std::move(changes)) {
    const unsigned mapCodePage = MapCodePage(map);
    m_codePages.reserve(m_changes.size());
    for (const SChange& change : m_changes) m_codePages.push_back(RegionCodePage(*change.region, mapCodePage));
}

void CEditKeysAction::GetName(std::string& text) const {
    const CMapLockGuard lock(MapLock());
    text += "edit keys [";
    text += m_changes.size() == 1 ? RegionDescription(*m_changes.front().region) : std::string("multiple objects");
    text += "]";
}

bool CEditKeysAction::Do() {
    if (m_changes.empty()) return false;
    Apply(true);
    return true;
}

void CEditKeysAction::Undo() { Apply(false); }

void CEditKeysAction::Apply(bool after) {
    const CMapLockGuard lock(MapLock());
    const unsigned mapCodePage = MapCodePage(m_map);
    for (size_t i = 0; i < m_changes.size(); ++i) {
        const SChange& change = m_changes[i];
        const SKeys& keys = after ? change.after : change.before;
        CRgn& rgn = *change.region;
        rgn.typeCode = keys.typeCode;
        rgn.type = keys.type;
        rgn.label = keys.label;
        rgn.flags = (rgn.flags & ~kDirFlags) | keys.dirFlags;
        rgn.endLevel = keys.endLevel;
        rgn.keys = keys.keys;
        // A save since the edit may have moved an attached map's region to the document's
        // code page; the held texts follow it there ('?' where the page lacks one, as saved).
        TranscodeRegionKeys(rgn, m_codePages[i], RegionCodePage(rgn, mapCodePage));
        // The label's place follows the label.
        rgn.flags &= ~RGN_LABEL_PLACED;
        m_map.RefreshRegion(rgn);
    }
}
