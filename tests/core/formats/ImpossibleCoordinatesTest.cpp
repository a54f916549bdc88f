// Every foreign reader drops a point that cannot lie on the globe, with a warning that
// quotes it, and the map's bounds stay finite and on the globe.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/formats/AttachedFileTestSupport.h"
#include "core/formats/polish/CTempFolder.h"
#include "io/CFileFormat.h"
#include "model/CMap.h"

namespace {

std::string U32(uint32_t v) {
    return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8 & 0xff), static_cast<char>(v >> 16 & 0xff),
            static_cast<char>(v >> 24 & 0xff)};
}

// An .mps file with one waypoint per pair of raw semicircle values.
std::string MpsFile(const std::vector<std::pair<uint32_t, uint32_t>>& latLon) {
    std::string bytes = "MsRcd" + std::string(8, 'Z');
    const std::string version = "\x9a\x02" "Filler";
    bytes += U32(static_cast<uint32_t>(version.size())) + "A" + version;
    char name = 'A';
    for (const auto& [lat, lon] : latLon) {
        const std::string content = std::string(1, name++) + '\0' + std::string(27, 'Z') + U32(lat) + U32(lon) +
                                    std::string(9, 'Z') + "c" + '\0' + std::string(17, 'Z') + U32(18) +
                                    std::string(12, 'Z');
        bytes += U32(static_cast<uint32_t>(content.size())) + "W" + content;
    }
    return bytes;
}

const std::string kHugeNumber = "1" + std::string(42, '0') + ".5";  // 43 digits: infinity as a float

const std::string kExportHeader =
    "Grid\tLat/Lon hddd.ddddd\xB0\r\nDatum\tWGS 84\r\n\r\n"
    "Header\tName\tDescription\tType\tPosition\tAltitude\tDepth\tProximity\tTemperature\tDisplay Mode\tSymbol\r\n\r\n"
    "\r\n\r\n\r\n\r\n\r\n\r\n";
std::string ExportWaypoint(const std::string& name, const std::string& position) {
    return "Waypoint\t" + name + "\t\tUser Waypoint\t" + position + "\t\t\t\t\tSymbol & Name\tCar\t\t\t\r\n";
}

struct SCase {
    const char* name;
    std::string file;
    std::string bytes;
    std::string quoted;  // what the warning quotes
    size_t points;       // what is left
};

size_t PointCount(const CMap& map) {
    size_t n = 0;
    for (const CRgn* r = map.firstInFile; r != nullptr; r = r->nextInFile) {
        n += r->Origins().size();
        for (const CRgnElement& e : r->Elements()) n += e.points.size();
    }
    return n;
}

}  // namespace

TEST(ImpossibleCoordinates, EveryReaderDropsThemWithAQuotingWarning) {
    RegisterAllFileFormats();
    const SCase cases[] = {
        {"track latitude of 43 digits", "walk.plt",
         "OziExplorer Track Point File Version 2.1\r\nWGS 84\r\nAltitude is in Feet\r\nReserved 3\r\n"
         "0,2,255,Track,0,0,2,8421376\r\n0\r\n55.1,37.1,0,0\r\n" +
             kHugeNumber + ",37.2,0,0\r\n55.3,37.3,0,0\r\n",
         kHugeNumber + ",37.2", 2},
        {"track longitude beyond 180", "walk.plt",
         "OziExplorer Track Point File Version 2.1\r\nWGS 84\r\n\r\n\r\n\r\n\r\n55.1,37.1,0,0\r\n55.2,-180.5,0,0\r\n"
         "55.3,37.3,0,0\r\n",
         "55.2,-180.5", 2},
        {"waypoint latitude beyond the pole", "points.wpt",
         "OziExplorer Waypoint File Version 1.1\r\nWGS 84\r\nReserved 2\r\nmagellan\r\n"
         "1,Good,55.5,37.5,,0,1\r\n2,Bad,95.5,37.5,,0,1\r\n",
         "95.5,37.5", 1},
        {"MapSource waypoint latitude 0x7fffffff", "trip.mps", MpsFile({{0x10000000u, 0x10000000u}, {0x7fffffffu, 0}}),
         "180.000000, 0.000000", 1},
        {"MapSource export waypoint at 95 N", "export.txt",
         kExportHeader + ExportWaypoint("Good", "N55.5 E37.5") + ExportWaypoint("Bad", "N95.0 E37.5") + "\r\n\r\n",
         "N95.0 E37.5", 1},
        {"GPX track point beyond the pole", "walk.gpx",
         "<gpx><trk><trkseg><trkpt lat=\"55.1\" lon=\"37.1\"/><trkpt lat=\"90.5\" lon=\"37.2\"/>"
         "<trkpt lat=\"55.3\" lon=\"37.3\"/></trkseg></trk></gpx>",
         "lat=90.5 lon=37.2", 2},
        // The scanner reads "inf" as scanf does; a 43-digit number is already a format error there.
        {"MapSource export track point at infinity", "export.txt",
         kExportHeader + "Header\tName\r\n\r\nTrack\tT\t\r\n\r\nHeader\tPosition\r\n\r\nTrackpoint\tN55.5 E37.5\t\r\n"
         "Trackpoint\tNinf E37.5\t\r\nTrackpoint\tN55.6 E37.6\t\r\n",
         "Ninf E37.5", 2},
    };
    CTempFolder folder;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorLog().ClearLog();
        CMap map;
        bool native = false;
        ASSERT_TRUE(LoadFile(folder.Write(c.file, c.bytes), map, native)) << ErrorLog().Text();
        EXPECT_NE(ErrorLog().Text().find("Impossible coordinates '" + c.quoted + "'. The point is dropped."),
                  std::string::npos)
            << ErrorLog().Text();
        EXPECT_EQ(PointCount(map), c.points);
        ASSERT_FALSE(map.bounds.IsEmpty());
        for (float v : {map.bounds.x0, map.bounds.x1}) EXPECT_TRUE(std::isfinite(v) && std::fabs(v) <= 180) << v;
        for (float v : {map.bounds.y0, map.bounds.y1}) EXPECT_TRUE(std::isfinite(v) && std::fabs(v) <= 90) << v;
    }
}
