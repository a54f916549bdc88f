#include "formats/polish/CRenumberingSnapshot.h"

#include "model/CMap.h"

CRenumberingSnapshot::CRenumberingSnapshot(const CMap& map) : m_fileCount(map.files.size()) {
    for (const CRgn* rgn = map.firstInFile; rgn != nullptr; rgn = rgn->nextInFile) {
        m_regions.push_back({rgn->fileOffset, rgn->endOffset, rgn->line, rgn->ordinal, rgn->file});
        for (const CRgnElement& e : rgn->Elements()) m_positions.push_back({e.line, e.offset});
        for (const CRgnOrigin& o : rgn->Origins()) m_positions.push_back({o.line, o.offset});
    }
}

void CRenumberingSnapshot::Restore(CMap& map) const {
    size_t r = 0;
    size_t p = 0;
    for (CRgn* rgn = map.firstInFile; rgn != nullptr && r < m_regions.size(); rgn = rgn->nextInFile, ++r) {
        const SRegion& saved = m_regions[r];
        rgn->fileOffset = saved.fileOffset;
        rgn->endOffset = saved.endOffset;
        rgn->line = saved.line;
        rgn->ordinal = saved.ordinal;
        rgn->file = saved.file;
        for (CRgnElement& e : rgn->Elements()) {
            e.line = m_positions[p].line;
            e.offset = m_positions[p++].offset;
        }
        for (CRgnOrigin& o : rgn->Origins()) {
            o.line = m_positions[p].line;
            o.offset = m_positions[p++].offset;
        }
    }
    if (map.files.size() > m_fileCount) map.files.resize(m_fileCount);
}
