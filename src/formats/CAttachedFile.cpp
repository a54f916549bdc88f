#include "formats/CAttachedFile.h"

#include "model/CMap.h"

CAttachedFile::CAttachedFile(CMap& map, const std::string& path)
    : m_map(map), m_file(std::make_unique<CMapFile>(CMapFile{path, false, true})) {}

CRgn& CAttachedFile::AddRegion(uint16_t kind, uint16_t typeCode, uint32_t ordinal) {
    CRgn& rgn = m_map.NewRegion(kind, typeCode);
    rgn.flags |= RGN_ATTACHED;
    rgn.ordinal = ordinal;
    rgn.file = m_file.get();
    return rgn;
}

CRgn& CAttachedFile::AddTrack(std::vector<point_t>&& points, std::string label, uint32_t offset, uint32_t endOffset,
                              uint32_t line) {
    CRgn& rgn = AddRegion(KIND_POLYLINE, 0, TakeOrdinal());
    rgn.label = std::move(label);
    rgn.fileOffset = offset;
    rgn.endOffset = endOffset;
    rgn.line = line;
    CRgnElement& element = rgn.Elements().emplace_back();
    element.points = std::move(points);
    element.level = 0;
    element.line = line;
    element.offset = offset;
    return rgn;
}

void CAttachedFile::HandOver() {
    if (!m_file) return;
    m_map.files.clear();
    m_map.files.push_back(std::move(m_file));
}
