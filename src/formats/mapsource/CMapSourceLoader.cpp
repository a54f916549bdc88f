#include "formats/mapsource/CMapSourceLoader.h"

#include <cstdio>
#include <cstring>

#include "formats/mapsource/CRecordReader.h"
#include "formats/mapsource/MapSourceSymbols.h"
#include "geo/PossiblePosition.h"
#include "io/CErrorLog.h"
#include "model/CMap.h"
#include "platform/IStatusSink.h"
#include "platform/JobFlags.h"

namespace {

constexpr char kSignature[] = "MsRcd";
constexpr uint32_t kFirstRecord = 13;
constexpr uint32_t kRecordHeader = 5;  // content length, then the record type
constexpr uint32_t kTrackPointSize = 31;
constexpr uint8_t kOldestVersion = 0x99;  // MapSource 4.09
constexpr uint8_t kNewestVersion = 0x9a;  // MapSource 4.10

double SemicirclesToDegrees(int32_t value) { return value * 8.381903171539307e-8; }

// False, with the warning, for a position outside the globe (semicircles reach ±180° in
// latitude too).
bool CheckPosition(uint32_t offset, int32_t latitude, int32_t longitude) {
    const double lat = SemicirclesToDegrees(latitude);
    const double lon = SemicirclesToDegrees(longitude);
    if (IsPossiblePosition(lon, lat)) return true;
    char written[64];
    std::snprintf(written, sizeof written, "%.6f, %.6f", lat, lon);
    WarnImpossiblePosition(offset, written);
    return false;
}

point_t Position(int32_t latitude, int32_t longitude) {
    return {SemicirclesToDegrees(longitude), SemicirclesToDegrees(latitude)};
}

}  // namespace

bool CMapSourceLoader::Detect(const char* data, uint32_t size) {
    return size >= 45 && std::memcmp(data, kSignature, 5) == 0;
}

bool CMapSourceLoader::Load(const char* data, uint32_t size, const std::string& path, CMap& map) {
    m_file.emplace(map, path);
    SetProgress(0);
    const auto* const bytes = reinterpret_cast<const uint8_t*>(data);

    int records = 0;
    uint64_t start = kFirstRecord;
    for (; start + kRecordHeader <= size; ++records) {
        if (IsStopRequested()) {
            m_file->HandOver();
            return false;
        }
        uint32_t length = 0;
        CRecordReader header(bytes + start, bytes + size);
        header.ReadU32(length);
        const uint8_t type = bytes[start + 4];
        const uint64_t next = start + kRecordHeader + length;
        if (next > size) break;  // a cut-off record, or a length that runs past any real file
        const uint8_t* const content = bytes + start + kRecordHeader;
        const CRecordReader record(content, content + length);
        const auto recordStart = static_cast<uint32_t>(start);
        const auto recordEnd = static_cast<uint32_t>(next);

        switch (type) {
        case 'A':
            // An empty version record has no version byte to judge.
            if (length == 0) break;
            if (content[0] < kOldestVersion) {
                ErrorLog().Warning(
                    "The file is created by an obsolete version of MapSource. MapSource 4.09 or later is required.");
                m_file->HandOver();
                return false;
            }
            if (content[0] > kNewestVersion)
                ErrorLog().Warning(
                    "The file is created by a version of MapSource later than 4.10. Such format was not tested, "
                    "and result of file loading may be unpredictable.");
            break;
        case 'W':
            AddWaypoint(record, recordStart, recordEnd);
            break;
        case 'T':
            AddTrack(record, recordStart, recordEnd);
            break;
        default:
            break;
        }
        SetProgress(static_cast<int>(static_cast<double>(next) * 50 / size));
        start = next;
    }
    // Records fill the file to its last byte; anything left over is a record cut short.
    if (start < size) {
        ErrorLog().Warning("File is truncated after %d records.", records);
        if (records == 0) {
            m_file->HandOver();
            return false;
        }
    }
    SetProgress(50);
    m_file->HandOver();
    map.noHeader = true;
    return true;
}

void CMapSourceLoader::AddWaypoint(CRecordReader content, uint32_t start, uint32_t next) {
    std::string name;
    int32_t latitude = 0;
    int32_t longitude = 0;
    // Without its position a waypoint is nothing to show.
    if (!content.ReadCString(name) || !content.Skip(27) || !content.ReadI32(latitude) || !content.ReadI32(longitude))
        return;
    // A record cut short after the position keeps the waypoint with no symbol.
    uint32_t symbol = 0;
    std::string comment;
    const bool hasSymbol = content.Skip(9) && content.ReadCString(comment) && content.Skip(17) && content.ReadU32(symbol);
    const uint32_t value = hasSymbol ? SymbolCodeValue(symbol) : 0;

    if (!CheckPosition(start, latitude, longitude)) return;

    CRgn& rgn = m_file->AddRegion(SymbolKind(value), SymbolTypeCode(value), m_file->TakeOrdinal());
    rgn.label = std::move(name);
    rgn.fileOffset = start;
    rgn.endOffset = next;
    rgn.line = 0;
    CRgnOrigin& origin = rgn.Origins().emplace_back();
    origin.point = Position(latitude, longitude);
    origin.level = 0;
    origin.line = 0;
    origin.offset = start;
}

void CMapSourceLoader::AddTrack(CRecordReader content, uint32_t start, uint32_t next) {
    std::string name;
    uint32_t count = 0;
    if (content.ReadCString(name) && content.Skip(5)) content.ReadU32(count);

    CRgn& rgn = m_file->AddRegion(KIND_POLYLINE, 0, m_file->TakeOrdinal());
    rgn.label = std::move(name);
    rgn.fileOffset = start;
    rgn.endOffset = next;
    rgn.line = 0;
    CRgnElement& element = rgn.Elements().emplace_back();
    element.level = 0;
    element.line = 0;
    element.offset = start;
    // The count is not trusted: only points that end inside the record are read.
    for (uint32_t i = 0; i < count && content.Remaining() >= kTrackPointSize; ++i) {
        int32_t latitude = 0;
        int32_t longitude = 0;
        content.ReadI32(latitude);
        content.ReadI32(longitude);
        content.Skip(kTrackPointSize - 8);
        if (CheckPosition(start, latitude, longitude)) element.points.push_back(Position(latitude, longitude));
    }
}

CFileFormat& MapSourceFileFormat() {
    static CFileFormat format{
        .factory = []() -> std::unique_ptr<CFileLoader> { return std::make_unique<CMapSourceLoader>(); },
        .extension = "mps",
        .displayName = "MapSource 4.x file (*.mps)",
        .pattern = "*.mps",
    };
    return format;
}
