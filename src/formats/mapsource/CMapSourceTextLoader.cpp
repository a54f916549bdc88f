#include "formats/mapsource/CMapSourceTextLoader.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "formats/TextMatch.h"
#include "formats/mapsource/MapSourceSymbols.h"
#include "formats/mapsource/MapSourceTextFields.h"
#include "geo/PossiblePosition.h"
#include "io/CErrorLog.h"
#include "model/CMap.h"
#include "platform/IStatusSink.h"
#include "platform/JobFlags.h"

namespace {

constexpr std::string_view kTrackPoint = "Trackpoint\t";
constexpr std::string_view kWaypoint = "Waypoint\t";
constexpr std::string_view kTrack = "Track\t";
constexpr std::string_view kHeader = "Header\t";
constexpr std::string_view kGrid = "Grid\t";
constexpr std::string_view kDatum = "Datum\t";

// The only grid accepted: decimal degrees, the degree sign being the single byte 0xB0.
constexpr std::string_view kDegreesGrid = "Lat/Lon hddd.ddddd\xb0";
constexpr std::string_view kWgs84 = "WGS 84";

// Fields counted from the name, which is field 1.
constexpr int kPositionField = 4;
constexpr int kSymbolField = 10;
constexpr int kLastField = 11;

// The value of a Grid or Datum line: after the key, without the line's last byte
// (its line break), and it must begin the accepted text.
bool ValueBegins(const char* value, const char* next, std::string_view accepted) {
    const std::string_view text(value, value < next ? static_cast<size_t>(next - 1 - value) : 0);
    return text.size() <= accepted.size() && accepted.substr(0, text.size()) == text;
}

// A field's text up to its TAB or the line break.
std::string_view FieldText(const char* field, const char* next) {
    const char* end = field;
    while (end < next && *end != '\t' && *end != '\r' && *end != '\n') ++end;
    return {field, static_cast<size_t>(end - field)};
}

}  // namespace

bool CMapSourceTextLoader::Detect(const char* data, uint32_t size) {
    if (!CheckTextEncoding(data, size, true)) return false;
    bool grid = false;
    bool datum = false;
    bool header = false;
    unsigned lines = 0;
    const char* const end = data + size;
    for (const char* pos = data; pos < end && !IsStopRequested();) {
        const char* const next = NextLine(pos, end);
        if (HasPrefixNoCase(pos, next, kGrid))
            grid = true;
        else if (HasPrefixNoCase(pos, next, kDatum))
            datum = true;
        else if (HasPrefixNoCase(pos, next, kHeader))
            header = true;
        if (next[-1] == '\n' && ++lines == 11) return grid && datum && header;
        pos = next;
    }
    return false;
}

bool CMapSourceTextLoader::Load(const char* data, uint32_t size, const std::string& path, CMap& map) {
    if (!CheckTextEncoding(data, size, false)) return false;
    m_data = data;
    m_map = &map;
    m_line = 1;
    m_file.emplace(map, path);
    m_trackName.clear();
    m_trackOffset = 0;
    m_trackPoints.clear();
    SetProgress(0);

    const char* const end = data + size;
    int progress = 0;
    for (const char* pos = data; pos < end && !IsStopRequested();) {
        const char* const next = NextLine(pos, end);
        if (*pos != '\r' && *pos != '\n' && !HandleLine(pos, next)) {
            m_file->HandOver();
            return false;
        }
        if (next[-1] == '\n') ++m_line;
        const int consumed = static_cast<int>(static_cast<double>(next - data) * 50 / size + 0.5);
        if (consumed != progress) SetProgress(progress = consumed);
        pos = next;
    }
    FinishTrack(end);
    SetProgress(50);
    m_file->HandOver();
    map.noHeader = true;
    return true;
}

bool CMapSourceTextLoader::HandleLine(const char* line, const char* next) {
    if (HasPrefixNoCase(line, next, kTrackPoint)) {
        TrackPointLine(line + kTrackPoint.size(), next);
    } else if (HasPrefixNoCase(line, next, kWaypoint)) {
        WaypointLine(line + kWaypoint.size(), next);
    } else if (HasPrefixNoCase(line, next, kTrack)) {
        TrackLine(line, next);
    } else if (HasPrefixNoCase(line, next, kHeader)) {
        FinishTrack(line);
    } else if (HasPrefixNoCase(line, next, kGrid)) {
        if (!ValueBegins(line + kGrid.size(), next, kDegreesGrid)) {
            ErrorLog().WarningAt(Offset(line), "Grid format is not supported. 'Lat/Lon hddd.ddddd°' required.");
            return false;
        }
        m_map->headerEnd = Offset(next);
    } else if (HasPrefixNoCase(line, next, kDatum)) {
        if (!ValueBegins(line + kDatum.size(), next, kWgs84))
            ErrorLog().WarningAt(Offset(line), "Datums other than WGS84 are not supported.");
        m_map->headerEnd = Offset(next);
    }
    return true;
}

void CMapSourceTextLoader::WaypointLine(const char* name, const char* next) {
    const uint32_t ordinal = m_file->TakeOrdinal();
    const char* const nameEnd = std::find(name, next, '\t');
    if (nameEnd == next) {
        ErrorLog().WarningAt(Offset(name), "Unexpected format of waypoint.");
        return;
    }
    std::array<const char*, kLastField + 1> field{};
    field[1] = name;
    for (int i = 2; i <= kLastField; ++i) field[i] = NextTab(field[i - 1], next);
    if (field[kLastField] == next) {
        ErrorLog().WarningAt(Offset(name), "Unexpected format of waypoint.");
        return;
    }
    float latitude = 0;
    float longitude = 0;
    if (!ScanPosition(field[kPositionField], next, latitude, longitude)) {
        ErrorLog().WarningAt(Offset(field[kPositionField]), "Unexpected format of waypoint coordinate.");
        return;
    }
    if (!IsPossiblePosition(longitude, latitude)) {
        WarnImpossiblePosition(Offset(field[kPositionField]), FieldText(field[kPositionField], next));
        return;
    }
    const std::string_view symbol(field[kSymbolField], field[kSymbolField + 1] - 1 - field[kSymbolField]);
    uint32_t value = 0;  // no row matches: kind 0, type 0
    SymbolNameValue(symbol, value);

    CRgn& rgn = m_file->AddRegion(SymbolKind(value), SymbolTypeCode(value), ordinal);
    rgn.label.assign(name, nameEnd);
    rgn.fileOffset = Offset(name);
    rgn.endOffset = Offset(next);
    rgn.line = m_line;
    CRgnOrigin& origin = rgn.Origins().emplace_back();
    origin.point = {longitude, latitude};
    origin.level = 0;
    origin.line = m_line;
    origin.offset = Offset(name);
}

void CMapSourceTextLoader::TrackPointLine(const char* position, const char* next) {
    float latitude = 0;
    float longitude = 0;
    if (!ScanPosition(position, next, latitude, longitude)) {
        ErrorLog().WarningAt(Offset(position), "Unexpected format of waypoint coordinate.");
        return;
    }
    if (!IsPossiblePosition(longitude, latitude)) {
        WarnImpossiblePosition(Offset(position), FieldText(position, next));
        return;
    }
    m_trackPoints.push_back({longitude, latitude});
}

void CMapSourceTextLoader::TrackLine(const char* line, const char* next) {
    FinishTrack(line);
    m_trackOffset = Offset(line);
    const char* const name = line + kTrack.size();
    const char* const nameEnd = std::find(name, next, '\t');
    if (nameEnd == next) {
        ErrorLog().WarningAt(Offset(line), "Unexpected format of track definition.");
        m_trackName.clear();
    } else {
        m_trackName.assign(name, nameEnd);
    }
}

void CMapSourceTextLoader::FinishTrack(const char* pos) {
    if (m_trackPoints.empty()) return;
    CRgn& rgn = m_file->AddRegion(KIND_POLYLINE, 0, m_file->TakeOrdinal());
    rgn.label = std::move(m_trackName);
    rgn.fileOffset = m_trackOffset;
    rgn.endOffset = Offset(pos);
    rgn.line = 1;
    CRgnElement& element = rgn.Elements().emplace_back();
    element.points = std::move(m_trackPoints);
    element.level = 0;
    element.line = 1;
    element.offset = m_trackOffset;
    m_trackName.clear();
    m_trackPoints.clear();
}

CFileFormat& MapSourceTextFileFormat() {
    static CFileFormat format{
        .factory = []() -> std::unique_ptr<CFileLoader> { return std::make_unique<CMapSourceTextLoader>(); },
        .extension = "txt",
        .displayName = "MapSource exported text (*.txt)",
        .pattern = "*.txt",
    };
    return format;
}
