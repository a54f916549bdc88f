#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/formats/AttachedFileTestSupport.h"
#include "formats/mapsource/CMapSourceTextLoader.h"
#include "formats/mapsource/MapSourceTextFields.h"
#include "model/TypeCatalogue.h"

namespace {

// An export from its lines, joined with CR LF; Offset(n) is where line n (1-based) starts.
class CExportText {
public:
    explicit CExportText(std::vector<std::string> lines, std::string eol = "\r\n") {
        for (const std::string& line : lines) {
            m_offsets.push_back(m_text.size());
            m_text += line + eol;
        }
    }
    const std::string& Text() const { return m_text; }
    size_t Offset(size_t line) const { return m_offsets.at(line - 1); }
    // The next line position after line n: just past its CR.
    size_t NextLinePosition(size_t line) const { return m_text.find('\r', Offset(line)) + 1; }

private:
    std::string m_text;
    std::vector<size_t> m_offsets;
};

const std::string kGrid = "Grid\tLat/Lon hddd.ddddd\xB0";
const std::string kDatum = "Datum\tWGS 84";
const std::string kWaypointHeader =
    "Header\tName\tDescription\tType\tPosition\tAltitude\tDepth\tProximity\tTemperature\tDisplay Mode\tSymbol\t"
    "Facility\tCity";
const std::string kTrackHeader = "Header\tName\tStart Time\tElapsed Time\tLength\tAverage Speed\tLink";
const std::string kPointHeader = "Header\tPosition\tTime\tAltitude\tDepth\tTemperature";

// A waypoint line with the symbol in field 10, as the reader takes it.
std::string Waypoint(const std::string& name, const std::string& position, const std::string& symbol) {
    return "Waypoint\t" + name + "\t\tUser Waypoint\t" + position + "\t\t\t\t\tSymbol & Name\t" + symbol + "\t\t\t";
}

class MapSourceText : public CAttachedFileTest {
protected:
    bool Load(const std::string& text) { return CAttachedFileTest::Load<CMapSourceTextLoader>(text, "/gps/export.txt"); }
};

}  // namespace

TEST_F(MapSourceText, DetectWantsAllThreeHeaderKindsWithinElevenLines) {
    std::vector<std::string> eleven{kGrid, kDatum, "", kWaypointHeader, "", "", "", "", "", "", "Waypoint\tA"};
    EXPECT_TRUE(Detect<CMapSourceTextLoader>(CExportText(eleven).Text()));
    EXPECT_TRUE(Detect<CMapSourceTextLoader>(CExportText(eleven, "\n").Text()));

    // Eleven lines in all: the eleventh must end with a line end.
    std::string unterminated = CExportText(eleven).Text();
    unterminated.resize(unterminated.size() - 2);
    EXPECT_FALSE(Detect<CMapSourceTextLoader>(unterminated));

    std::vector<std::string> ten(eleven.begin(), eleven.end() - 1);
    EXPECT_FALSE(Detect<CMapSourceTextLoader>(CExportText(ten).Text()));

    // The header line on line 12 comes too late.
    std::vector<std::string> late{kGrid, kDatum, "", "", "", "", "", "", "", "", "", kWaypointHeader};
    EXPECT_FALSE(Detect<CMapSourceTextLoader>(CExportText(late).Text()));

    std::vector<std::string> upper{"GRID\tx", "DATUM\ty", "HEADER\tz", "", "", "", "", "", "", "", ""};
    EXPECT_TRUE(Detect<CMapSourceTextLoader>(CExportText(upper).Text()));

    // CR alone does not end a line.
    EXPECT_FALSE(Detect<CMapSourceTextLoader>(CExportText(eleven, "\r").Text()));
    EXPECT_FALSE(Detect<CMapSourceTextLoader>("\xEF\xBB" + CExportText(eleven).Text()));
}

TEST_F(MapSourceText, DetectTurnsPolishMapsAway) {
    std::vector<std::string> polish{"; Generated", "[IMG ID]", "ID=1", "Name=Test", "Levels=2", "Level0=24",
                                    "Level1=22", "Zoom0=0", "Zoom1=1", "[END-IMG ID]", "", "[RGN10]", "Type=0x2f01",
                                    "Data0=(55.5,37.5)", "[END-RGN10]"};
    EXPECT_FALSE(Detect<CMapSourceTextLoader>(CExportText(polish).Text()));
}

TEST_F(MapSourceText, LoadsWaypointsAndTracks) {
    const CExportText file({
        kGrid,                                                   // 1
        kDatum,                                                  // 2
        "",                                                      // 3
        kWaypointHeader,                                         // 4
        Waypoint("Alpha", "N55.123456 E37.654321", "Car"),       // 5
        Waypoint("Bravo", "S33.5 W70.25", "Summit"),             // 6
        "",                                                      // 7
        kTrackHeader,                                            // 8
        "Track\tMorning walk\t\t0:00:00\t1 km\t0 kph\t",         // 9
        kPointHeader,                                            // 10
        "Trackpoint\tN55.1 E37.1\t\t\t",                         // 11
        "Trackpoint\tS55.2 W37.2\t\t\t",                         // 12
        "Track\tEvening\t",                                      // 13
        "Trackpoint\tN1 E2\t",                                   // 14
    });
    ASSERT_TRUE(Load(file.Text()));
    EXPECT_TRUE(ErrorLog().IsLogEmpty()) << ErrorLog().Text();
    EXPECT_TRUE(map.noHeader);
    EXPECT_EQ(map.headerEnd, file.NextLinePosition(2));
    EXPECT_EQ(map.files[0]->path, "/gps/export.txt");

    const auto regions = FileOrder(map);
    ASSERT_EQ(regions.size(), 4u);
    const struct {
        const char* label;
        uint16_t type;
        point_t point;
        size_t line;
    } waypoints[] = {
        {"Alpha", 0x4d00, {37.654321f, 55.123456f}, 5},
        {"Bravo", 0x6616, {-70.25f, -33.5f}, 6},
    };
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(waypoints[i].label);
        const CRgn& rgn = *regions[i];
        ExpectAttached(map, rgn);
        EXPECT_EQ(rgn.kind, KIND_POI);
        EXPECT_EQ(rgn.typeCode, waypoints[i].type);
        EXPECT_EQ(rgn.type, FindTypeDesc(waypoints[i].type, KIND_POI));
        EXPECT_EQ(rgn.label, waypoints[i].label);
        EXPECT_EQ(rgn.ordinal, i);
        EXPECT_EQ(rgn.line, waypoints[i].line);
        EXPECT_EQ(rgn.fileOffset, file.Offset(waypoints[i].line) + 9) << "the name field";
        EXPECT_EQ(rgn.endOffset, file.NextLinePosition(waypoints[i].line));
        ASSERT_EQ(rgn.Origins().size(), 1u);
        EXPECT_EQ(rgn.Origins()[0].point, waypoints[i].point);
    }
    const struct {
        const char* label;
        size_t line;
        size_t end;
        std::vector<point_t> points;
    } tracks[] = {
        {"Morning walk", 9, file.Offset(13), {{37.1f, 55.1f}, {-37.2f, -55.2f}}},
        {"Evening", 13, file.Text().size(), {{2, 1}}},
    };
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(tracks[i].label);
        const CRgn& rgn = *regions[i + 2];
        ExpectAttached(map, rgn);
        EXPECT_EQ(rgn.kind, KIND_POLYLINE);
        EXPECT_EQ(rgn.type, UnknownTypeDesc());
        EXPECT_EQ(rgn.label, tracks[i].label);
        EXPECT_EQ(rgn.ordinal, i + 2);
        EXPECT_EQ(rgn.line, 1u);
        EXPECT_EQ(rgn.fileOffset, file.Offset(tracks[i].line));
        EXPECT_EQ(rgn.endOffset, tracks[i].end);
        ASSERT_EQ(rgn.Elements().size(), 1u);
        EXPECT_EQ(rgn.Elements()[0].line, 1u);
        EXPECT_EQ(rgn.Elements()[0].offset, file.Offset(tracks[i].line));
        EXPECT_EQ(rgn.Elements()[0].points, tracks[i].points);
    }
}

TEST_F(MapSourceText, GridLineMustBeDecimalDegrees) {
    const struct {
        std::string grid;
        bool loads;
    } cases[] = {
        {kGrid, true},
        {"Grid\tLat/Lon hddd", true},
        {"Grid\t", true},
        {"GRID\tLat/Lon hddd.ddddd\xB0", true},
        {"Grid\tLat/Lon hddd\xB0mm.mmm'", false},
        {"Grid\tlat/lon hddd.ddddd\xB0", false},
        {"Grid\tLat/Lon hddd.ddddd\xB0 ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grid);
        ErrorLog().ClearLog();
        map.Reset();
        const CExportText file({c.grid, Waypoint("A", "N1 E2", "Car")});
        EXPECT_EQ(Load(file.Text()), c.loads);
        if (c.loads) {
            EXPECT_TRUE(ErrorLog().IsLogEmpty());
            EXPECT_EQ(map.headerEnd, file.NextLinePosition(1));
            EXPECT_EQ(map.RegionCount(), 1u);
        } else {
            EXPECT_EQ(LogLines(), std::vector<std::string>{WarningAt(
                                      0, "Grid format is not supported. 'Lat/Lon hddd.ddddd°' required.")});
        }
    }
}

TEST_F(MapSourceText, OtherDatumsAreReportedAndNotConverted) {
    // A beginning of "WGS 84" passes as well.
    const CExportText file({kGrid, "Datum\tPulkovo 1942", Waypoint("A", "N55.5 E37.5", "Car"), "Datum\tWGS 72",
                            "Datum\tWGS"});
    ASSERT_TRUE(Load(file.Text()));
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              WarningAt(file.Offset(2), "Datums other than WGS84 are not supported."),
                              WarningAt(file.Offset(4), "Datums other than WGS84 are not supported."),
                          }));
    EXPECT_EQ(map.headerEnd, file.NextLinePosition(5)) << "the last datum line";
    ASSERT_EQ(map.RegionCount(), 1u);
    EXPECT_EQ(FileOrder(map)[0]->Origins()[0].point, (point_t{37.5f, 55.5f}));
}

TEST_F(MapSourceText, SymbolNameMatchesTheFirstRowItBegins) {
    const struct {
        std::string symbol;
        uint16_t kind;
        uint16_t type;
    } cases[] = {
        {"Car", KIND_POI, 0x4d00},
        {"car", KIND_POI, 0x4d00},
        {"Car Repair", KIND_POI, 0x2f03},
        {"Ca", KIND_POINT, 0x48},       // "Campground" comes before "Car"
        {"", KIND_POI, 0x6402},         // the first row, "Building"
        {"Swimming Area", KIND_POI, 0x5400},
        {"Waypoint", KIND_POI, 0},
        {"Cars", KIND_POI, 0},          // longer than "Car", and no row begins with it
        {"Unknown", KIND_POI, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        map.Reset();
        ASSERT_TRUE(Load(CExportText({Waypoint("W", "N1 E2", c.symbol)}).Text()));
        ASSERT_EQ(map.RegionCount(), 1u);
        const CRgn& rgn = *FileOrder(map)[0];
        EXPECT_EQ(rgn.kind, c.kind);
        EXPECT_EQ(rgn.typeCode, c.type);
        EXPECT_EQ(rgn.type, FindTypeDesc(c.type, c.kind));
    }
}

TEST_F(MapSourceText, BadWaypointsAddNothingButSpendTheirOrdinal) {
    const std::string shortLine = "Waypoint\tShort\t\tUser Waypoint\tN1 E2\t\t\t\t\tSymbol & Name\tCar";
    const CExportText file({
        "Waypoint\tno tab after the name",          // 1
        shortLine,                                  // 2: ten fields only
        Waypoint("Lost", "N55.5", "Car"),           // 3: no longitude
        Waypoint("Kept", "N55.5 E37.5", "Car"),     // 4
    });
    ASSERT_TRUE(Load(file.Text()));
    const size_t position = file.Offset(3) + std::string("Waypoint\tLost\t\tUser Waypoint\t").size();
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              WarningAt(file.Offset(1) + 9, "Unexpected format of waypoint."),
                              WarningAt(file.Offset(2) + 9, "Unexpected format of waypoint."),
                              WarningAt(position, "Unexpected format of waypoint coordinate."),
                          }));
    const auto regions = FileOrder(map);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0]->label, "Kept");
    EXPECT_EQ(regions[0]->ordinal, 3u);
}

TEST_F(MapSourceText, TrackRulesAtTheEdges) {
    const CExportText file({
        "Trackpoint\tN1 E1",       // 1: before any track line
        "Trackpoint\tsomewhere",   // 2: unreadable
        kPointHeader,              // 3: ends the nameless track
        "Track\tNo tab",           // 4
        "Trackpoint\tN2 E2",       // 5
        "Track\tEmpty\t",          // 6: no points, so it makes nothing
        "TRACK\tShouted\t",        // 7
        "trackpoint\tN3 E3",       // 8
    });
    ASSERT_TRUE(Load(file.Text()));
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              WarningAt(file.Offset(2) + 11, "Unexpected format of waypoint coordinate."),
                              WarningAt(file.Offset(4), "Unexpected format of track definition."),
                          }));
    const auto regions = FileOrder(map);
    ASSERT_EQ(regions.size(), 3u);
    EXPECT_EQ(regions[0]->label, "");
    EXPECT_EQ(regions[0]->fileOffset, 0u);
    EXPECT_EQ(regions[0]->endOffset, file.Offset(3));
    EXPECT_EQ(regions[0]->Elements()[0].points, (std::vector<point_t>{{1, 1}}));
    EXPECT_EQ(regions[1]->label, "");
    EXPECT_EQ(regions[1]->fileOffset, file.Offset(4));
    EXPECT_EQ(regions[1]->endOffset, file.Offset(6));
    EXPECT_EQ(regions[2]->label, "Shouted");
    EXPECT_EQ(regions[2]->fileOffset, file.Offset(7));
    EXPECT_EQ(regions[2]->Elements()[0].points, (std::vector<point_t>{{3, 3}}));
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(regions[i]->ordinal, i);
}

TEST_F(MapSourceText, PositionReadsAsThePatternDoes) {
    const struct {
        std::string text;
        bool ok;
        float lat;
        float lon;
    } cases[] = {
        {"N55.5 E37.25", true, 55.5f, 37.25f},
        {"S33.5 W70.25", true, -33.5f, -70.25f},
        {"s33.5 w70.25", true, 33.5f, 70.25f},   // only capitals make a value negative
        {" 55.5 E37", true, 55.5f, 37.0f},       // the first character is taken, even a blank
        {"N55.5W37", true, 55.5f, -37.0f},       // blanks between are optional
        {"N55.5E37", false, 0, 0},               // but "E37" is the latitude's exponent then
        {"N 55.5  \tE 37.5", true, 55.5f, 37.5f},
        {"N-1.5 W-2.5", true, -1.5f, 2.5f},
        {"N55.5", false, 0, 0},
        {"N55.5 E", false, 0, 0},
        {"Nabc E1", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        float lat = 99;
        float lon = 99;
        ASSERT_EQ(ScanPosition(c.text.data(), c.text.data() + c.text.size(), lat, lon), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(lat, c.lat);
        EXPECT_EQ(lon, c.lon);
    }
}

TEST_F(MapSourceText, PositionIsNotSoughtBeyondItsLine) {
    // The longitude would be on the next line: the line alone does not hold a position.
    const CExportText file({"Trackpoint\tN55.5", "7"});
    ASSERT_TRUE(Load(file.Text()));
    EXPECT_EQ(map.RegionCount(), 0u);
    EXPECT_EQ(LogLines(), std::vector<std::string>{WarningAt(11, "Unexpected format of waypoint coordinate.")});
}

TEST_F(MapSourceText, EveryPrefixOfAnExportLoadsTheWaypointsItHolds) {
    const CExportText file({kGrid, kDatum, kWaypointHeader, Waypoint("One", "N1 E2", "Car"),
                            Waypoint("Two", "S3 W4", "Park"), "Track\tT\t", "Trackpoint\tN5 E6\t"});
    for (size_t size = 0; size <= file.Text().size(); ++size) {
        SCOPED_TRACE(size);
        map.Reset();
        ErrorLog().ClearLog();
        // A grid line cut inside its value is a beginning of the accepted text and passes.
        ASSERT_TRUE(Load(file.Text().substr(0, size)));
        // A waypoint is kept once a byte follows the TAB that ends its symbol (field 10).
        size_t waypoints = 0;
        for (size_t line : {4, 5}) {
            const size_t symbol = file.Text().find("Symbol & Name\t", file.Offset(line)) + 14;
            const size_t symbolTab = file.Text().find('\t', symbol);
            if (size >= symbolTab + 2) ++waypoints;
        }
        EXPECT_EQ(map.rgns[KIND_POI].Count(), waypoints);
    }
}

TEST_F(MapSourceText, ByteOrderMarkFailsTheLoad) {
    EXPECT_FALSE(Load("\xFF\xFE" "G\0r\0i\0d\0"));
    EXPECT_EQ(LogLines(), std::vector<std::string>{"ERROR: Input file is in Unicode."});
}
