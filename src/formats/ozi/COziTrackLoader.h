#pragma once

#include <cstdint>
#include <vector>

#include "formats/ozi/COziTextLoader.h"
#include "model/Geometry.h"

struct CFileFormat;

// An OziExplorer track file (.plt): every segment becomes an attached polyline.
class COziTrackLoader final : public COziTextLoader {
public:
    COziTrackLoader() : COziTextLoader("OziExplorer Track Point File", 7) {}

private:
    void DataLine(const char* line, const char* next) override;
    void EndOfData(const char* end) override { FinishSegment(end); }
    void PointLine(const char* line, const char* next);
    void FinishSegment(const char* pos);

    std::vector<point_t> m_points;
    uint32_t m_segmentLine = 0;
    uint32_t m_segmentOffset = 0;
};

CFileFormat& OziTrackFileFormat();
