#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/CMapFile.h"
#include "model/Geometry.h"

class CMap;
struct CRgn;

// The record of a track or waypoint file attached to the map, and the regions made
// from it: each carries the attached flag, the record and the next ordinal.
class CAttachedFile {
public:
    CAttachedFile(CMap& map, const std::string& path);

    // Ordinals count the regions of the file; some readers spend one on a record
    // that yields no region, hence the separate step.
    uint32_t TakeOrdinal() { return m_ordinal++; }
    // A region appended to its kind's list and the file-order chain.
    CRgn& AddRegion(uint16_t kind, uint16_t typeCode, uint32_t ordinal);
    // A track or route of the file as one polyline region with one element on level 0,
    // taking the points; the text from `offset` to `endOffset` starting on `line`.
    CRgn& AddTrack(std::vector<point_t>&& points, std::string label, uint32_t offset, uint32_t endOffset,
                   uint32_t line);

    // For a reader that writes its labels in a code page of its own, whatever the document's.
    void SetLabelCoding(const SLabelCoding& coding) { m_file->labelCoding = coding; }
    // For a file whose bytes are in another code page than the labels made from it.
    void SetTextCodePage(unsigned codePage) { m_file->textCodePage = codePage; }

    // Moves the record into the map in place of its file list; the regions already
    // made point at it, so every way out of a load that made regions calls this.
    void HandOver();

private:
    CMap& m_map;
    std::unique_ptr<CMapFile> m_file;
    uint32_t m_ordinal = 0;
};
