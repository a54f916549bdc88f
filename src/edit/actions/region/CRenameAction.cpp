#include "edit/actions/region/CRenameAction.h"

#include <utility>

#include "model/CMap.h"
#include "model/CodePage.h"
#include "model/LabelPlacement.h"
#include "model/Labels.h"
#include "model/MapLock.h"

CRenameAction::CRenameAction(CMap& map, CRgnList& list, CRgn& rgn, std::string label)
    : m_map(map),
      m_list(list),
      m_rgn(rgn),
      m_newLabel(std::move(label)),
      m_oldLabel(rgn.label),
      m_codePage(RegionCodePage(rgn, MapCodePage(map))) {}

void CRenameAction::GetName(std::string& text) const {
    const CMapLockGuard lock(MapLock());
    text += "rename [";
    text += RegionDescription(m_rgn, MapCodePage(m_map));
    text += "]";
}

void CRenameAction::SetLabel(const std::string& label) {
    const CMapLockGuard lock(MapLock());
    // A save since the rename may have moved an attached map's region to the document's
    // code page; the held labels follow it there.
    const unsigned codePage = RegionCodePage(m_rgn, MapCodePage(m_map));
    std::string text;
    TranscodeText(label, m_codePage, codePage, text);  // '?' where the page lacks one, as the save wrote
    m_rgn.label = text;
    PlaceLabel(m_rgn, codePage);
}

bool CRenameAction::Do() {
    SetLabel(m_newLabel);
    return true;
}

void CRenameAction::Undo() { SetLabel(m_oldLabel); }
