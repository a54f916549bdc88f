#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CMap;
struct CMapFile;

// The positions that writing a map renumbers (region lines, offsets, ordinals and
// files, element and origin lines and offsets, the file list's length). A save that
// fails leaves the old file in place, so the map must keep pointing into it.
class CRenumberingSnapshot {
public:
    explicit CRenumberingSnapshot(const CMap& map);
    void Restore(CMap& map) const;

private:
    struct SRegion {
        uint32_t fileOffset;
        uint32_t endOffset;
        uint32_t line;
        uint32_t ordinal;
        CMapFile* file;
    };
    struct SPosition {
        uint32_t line;
        uint32_t offset;
    };

    size_t m_fileCount;
    std::vector<SRegion> m_regions;
    std::vector<SPosition> m_positions;  // elements then origins, region by region
};
