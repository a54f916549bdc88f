#include "edit/actions/region/CEditKeysAction.h"

#include "model/CMap.h"
#include "model/Labels.h"
#include "model/MapLock.h"

namespace {
constexpr uint32_t kDirFlags = RGN_DIR_INDICATOR | RGN_HAS_DIR_INDICATOR;
}

CEditKeysAction::SKeys CEditKeysAction::KeysOf(const CRgn& rgn) {
    return {rgn.typeCode, rgn.type, rgn.label.str(), rgn.flags & kDirFlags, rgn.endLevel, rgn.keys};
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
    for (SChange& change : m_changes) {
        const SKeys& keys = after ? change.after : change.before;
        CRgn& rgn = *change.region;
        rgn.typeCode = keys.typeCode;
        rgn.type = keys.type;
        rgn.label = keys.label;
        rgn.flags = (rgn.flags & ~kDirFlags) | keys.dirFlags;
        rgn.endLevel = keys.endLevel;
        rgn.keys = keys.keys;
        // The label's place follows the label.
        rgn.flags &= ~RGN_LABEL_PLACED;
        m_map.RefreshRegion(rgn);
    }
}
