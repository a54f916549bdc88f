#include "edit/actions/map/CChangeCodePageAction.h"

#include "model/CMap.h"
#include "model/CodePage.h"
#include "model/Labels.h"
#include "model/MapLock.h"

CChangeCodePageAction::CChangeCodePageAction(CMap& map, unsigned codePage)
    : m_map(map), m_codePage(codePage), m_oldLines(map.otherHeaderLines),
      m_newLines(HeaderLinesWithCodePage(map.otherHeaderLines, codePage)) {}

void CChangeCodePageAction::GetName(std::string& text) const {
    text += m_codePage == 0 ? std::string("remove code page") : "code page " + std::to_string(m_codePage);
}

void CChangeCodePageAction::Apply(const std::vector<std::string>& lines) {
    const CMapLockGuard lock(MapLock());
    m_map.otherHeaderLines = lines;
    m_unfit = RecheckLabels(m_map);
}

bool CChangeCodePageAction::Do() {
    Apply(m_newLines);
    return true;
}

void CChangeCodePageAction::Undo() { Apply(m_oldLines); }
