#include "formats/ozi/COziWaypointLoader.h"

#include <algorithm>
#include <string>

#include "formats/ozi/OziFields.h"
#include "geo/PossiblePosition.h"
#include "io/CErrorLog.h"
#include "model/CMap.h"

namespace {

// OziExplorer cannot keep a comma in a comma-separated name and writes this byte instead.
constexpr char kCommaStandIn = static_cast<char>(209);

}  // namespace

void COziWaypointLoader::DataLine(const char* line, const char* next) {
    const char* const field2 = NextField(line, next);
    const char* const field3 = NextField(field2, next);
    const char* const field4 = NextField(field3, next);
    if (field2 == next || field3 == next || field4 == next) {
        ErrorLog().WarningAt(Offset(line), "Unexpected format of waypoint.");
        return;
    }
    std::string label(field2, field3 - 1);
    label.erase(label.find_last_not_of(' ') + 1);
    std::replace(label.begin(), label.end(), kCommaStandIn, ',');

    const uint32_t ordinal = File().TakeOrdinal();
    float latitude = 0;
    float longitude = 0;
    const char* used = nullptr;
    if (!ParseNumber(field3, next, used, latitude) || !ParseNumber(field4, next, used, longitude)) {
        ErrorLog().WarningAt(Offset(line), "Unexpected format of waypoint data.");
        return;
    }
    if (!IsPossiblePosition(longitude, latitude)) {
        const char* const field5 = NextField(field4, next);
        WarnImpossiblePosition(Offset(line), std::string_view(field3, field5 - (field5 == next ? 0 : 1)));
        return;
    }
    CRgn& rgn = File().AddRegion(KIND_POI, 0, ordinal);
    rgn.label = std::move(label);
    rgn.fileOffset = Offset(line);
    rgn.endOffset = Offset(next);
    rgn.line = LineNumber();
    CRgnOrigin& origin = rgn.Origins().emplace_back();
    origin.point = {longitude, latitude};
    origin.level = 0;
    origin.line = LineNumber();
    origin.offset = Offset(line);
}

CFileFormat& OziWaypointFileFormat() {
    static CFileFormat format{
        .factory = []() -> std::unique_ptr<CFileLoader> { return std::make_unique<COziWaypointLoader>(); },
        .extension = "wpt",
        .displayName = "OziExplorer waypoints (*.wpt)",
        .pattern = "*.wpt",
    };
    return format;
}
