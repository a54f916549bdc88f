#include "formats/ozi/COziTrackLoader.h"

#include <utility>

#include "formats/ozi/OziFields.h"
#include "geo/PossiblePosition.h"
#include "io/CErrorLog.h"
#include "model/CMap.h"

void COziTrackLoader::DataLine(const char* line, const char* next) {
    PointLine(line, next);
    // The first segment begins at line 7 whether or not that line starts a segment.
    if (LineNumber() == 7) {
        m_segmentLine = 7;
        m_segmentOffset = Offset(line);
    }
}

void COziTrackLoader::PointLine(const char* line, const char* next) {
    const char* const field2 = NextField(line, next);
    const char* const field3 = NextField(field2, next);
    if (field2 == next || field3 == next) {
        ErrorLog().WarningAt(Offset(line), "Unexpected format of trackpoint.");
        return;
    }
    if (*field3 != '0') {
        FinishSegment(line);
        m_segmentLine = LineNumber();
        m_segmentOffset = Offset(line);
    }
    float latitude = 0;
    float longitude = 0;
    const char* used = nullptr;
    if (!ParseNumber(line, next, used, latitude) || !ParseNumber(field2, next, used, longitude)) {
        ErrorLog().WarningAt(Offset(line), "Unexpected format of trckpoint data.");
        return;
    }
    if (!IsPossiblePosition(longitude, latitude)) {
        WarnImpossiblePosition(Offset(line), std::string_view(line, field3 - 1));
        return;
    }
    m_points.push_back({longitude, latitude});
}

void COziTrackLoader::FinishSegment(const char* pos) {
    if (m_points.empty()) return;
    File().AddTrack(std::move(m_points), Path(), m_segmentOffset, Offset(pos), m_segmentLine);
    m_points.clear();
}

CFileFormat& OziTrackFileFormat() {
    static CFileFormat format{
        .factory = []() -> std::unique_ptr<CFileLoader> { return std::make_unique<COziTrackLoader>(); },
        .extension = "plt",
        .displayName = "OziExplorer track (*.plt)",
        .pattern = "*.plt",
    };
    return format;
}
