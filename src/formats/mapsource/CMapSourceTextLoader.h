#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/CAttachedFile.h"
#include "io/CFileFormat.h"
#include "model/Geometry.h"

// MapSource's tab-separated export (.txt): waypoints become attached points typed by
// their symbol name, tracks attached polylines. It shares its extension with the Polish
// format and is tried first, so Detect must turn Polish maps away.
class CMapSourceTextLoader final : public CFileLoader {
public:
    bool Detect(const char* data, uint32_t size) override;
    bool Load(const char* data, uint32_t size, const std::string& path, CMap& map) override;

private:
    // False when the load must end: a grid other than decimal degrees.
    bool HandleLine(const char* line, const char* next);
    void WaypointLine(const char* name, const char* next);
    void TrackPointLine(const char* position, const char* next);
    void TrackLine(const char* line, const char* next);
    void FinishTrack(const char* pos);
    unsigned Offset(const char* pos) const { return static_cast<unsigned>(pos - m_data); }

    const char* m_data = nullptr;
    CMap* m_map = nullptr;
    uint32_t m_line = 1;
    std::optional<CAttachedFile> m_file;
    std::string m_trackName;
    uint32_t m_trackOffset = 0;
    std::vector<point_t> m_trackPoints;
};

CFileFormat& MapSourceTextFileFormat();
