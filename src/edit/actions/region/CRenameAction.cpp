#include "edit/actions/region/CRenameAction.h"

#include <utility>

#include "model/CMap.h"
#include "model/CodePage.h"
#include "model/LabelPlacement.h"
#include "model/Labels.h"
#include "model/MapLock.h"

CRenameAction::CRenameAction(CMap& map, CRgnList& list, CRgn& rgn, std::string label)
    : m_map(map), m_list(list), m_rgn(rgn), m_newLabel(std::move(label)), m_oldLabel(rgn.label) {}

void CRenameAction::GetName(std::string& text) const {
    const CMapLockGuard lock(MapLock());
    text += "rename [";
    text += RegionDescription(m_rgn, MapCodePage(m_map));
    text += "]";
}

void CRenameAction::SetLabel(const std::string& label) {
    const CMapLockGuard lock(MapLock());
    m_rgn.label = label;
    PlaceLabel(m_rgn, RegionCodePage(m_rgn, MapCodePage(m_map)));
}

bool CRenameAction::Do() {
    SetLabel(m_newLabel);
    return true;
}

void CRenameAction::Undo() { SetLabel(m_oldLabel); }
