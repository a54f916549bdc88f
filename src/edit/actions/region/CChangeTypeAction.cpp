#include "edit/actions/region/CChangeTypeAction.h"

#include "model/CRgn.h"
#include "model/Labels.h"
#include "model/MapLock.h"
#include "model/TypeCatalogue.h"

CChangeTypeAction::CChangeTypeAction(CRgnList& list, CRgn& rgn, uint16_t typeCode)
    : m_list(list), m_rgn(rgn), m_newCode(typeCode), m_oldCode(rgn.typeCode) {}

void CChangeTypeAction::GetName(std::string& text) const {
    const CMapLockGuard lock(MapLock());
    text += "change type [";
    text += RegionDescription(m_rgn);
    text += "]";
}

void CChangeTypeAction::SetType(uint16_t typeCode) {
    const CMapLockGuard lock(MapLock());
    m_rgn.typeCode = typeCode;
    m_rgn.type = FindTypeDesc(typeCode, m_rgn.kind);
}

bool CChangeTypeAction::Do() {
    SetType(m_newCode);
    return true;
}

void CChangeTypeAction::Undo() { SetType(m_oldCode); }
