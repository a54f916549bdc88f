#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/formats/AttachedFileTestSupport.h"
#include "core/formats/GpxFixture.h"
#include "core/formats/polish/CTempFolder.h"
#include "formats/gpx/CGpxLoader.h"
#include "io/CFileFormat.h"
#include "formats/polish/PolishSave.h"
#include "model/CodePage.h"
#include "model/TypeCatalogue.h"

namespace {

class Gpx : public CAttachedFileTest {
protected:
    void SetUp() override {
        CAttachedFileTest::SetUp();
        RegisterAllFileFormats();
    }
    bool Open(const std::string& text, const std::string& name = "trip.gpx") {
        bool native = true;
        const bool loaded = LoadFile(m_folder.Write(name, text), map, native);
        EXPECT_FALSE(native);
        return loaded;
    }
    CTempFolder m_folder;
};

using GpxGpsbabel = CGpsbabelTest;

const char* const kGpx10 =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gpx version=\"1.0\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/0\">\n"
    " <wpt lat=\"59.437\" lon=\"24.7536\"><name>Caf\xc3\xa9 \xc3\x9clemiste</name><sym>Car</sym></wpt>\n"
    " <wpt lat=\"-33.45\" lon=\"-70.66\"><name>Plain</name></wpt>\n"
    " <rte><name>Route A</name><rtept lat=\"1.5\" lon=\"2.5\"/><rtept lat=\"1.6\" lon=\"2.6\"/>"
    "<rtept lat=\"1.7\" lon=\"2.7\"/></rte>\n"
    " <trk><name>Walk</name><trkseg><trkpt lat=\"10\" lon=\"20\"/><trkpt lat=\"10.1\" lon=\"20.1\"/></trkseg>"
    "<trkseg><trkpt lat=\"11\" lon=\"21\"/><trkpt lat=\"11.1\" lon=\"21.1\"/></trkseg></trk>\n"
    "</gpx>\n";

}  // namespace

TEST_F(Gpx, WaypointsRoutesAndTrackSegmentsBecomeAttachedRegions) {
    ASSERT_TRUE(Open(kGpx10)) << ErrorLog().Text();
    EXPECT_EQ(ErrorLog().GetWarningCount(), 0u) << ErrorLog().Text();  // no compiler checks for attachments
    const auto regions = FileOrder(map);
    ASSERT_EQ(regions.size(), 5u);
    for (const CRgn* r : regions) ExpectAttached(map, *r);
    EXPECT_EQ(map.files[0]->path, m_folder.File("trip.gpx"));
    // UTF-8 names in the code page of a map without header (1252).
    EXPECT_EQ(regions[0]->label, "Caf\xe9 \xdclemiste");
    // And they read back in that page inside a document of another.
    EXPECT_EQ(DecodeLabel(regions[0]->label, RegionCodePage(*regions[0], 1251)), "Caf\xc3\xa9 \xc3\x9clemiste");
    EXPECT_EQ(regions[0]->type, FindTypeDesc(0x4d00, KIND_POI));  // the symbol, as MapSource names it
    EXPECT_EQ(regions[0]->origins.at(0).point, (point_t{24.7536, 59.437}));
    EXPECT_EQ(regions[1]->type, UnknownTypeDesc());
    EXPECT_EQ(regions[2]->label, "Route A");
    EXPECT_EQ(regions[2]->kind, KIND_POLYLINE);
    EXPECT_EQ(regions[2]->elements.at(0).points.size(), 3u);
    EXPECT_EQ(regions[3]->label, "Walk");
    EXPECT_EQ(regions[3]->elements.at(0).points, (std::vector<point_t>{{20, 10}, {20.1, 10.1}}));
    EXPECT_EQ(regions[4]->elements.at(0).points, (std::vector<point_t>{{21, 11}, {21.1, 11.1}}));
    EXPECT_TRUE(map.noHeader);
}

TEST_F(Gpx, BadPointsAndBrokenXmlAreReported) {
    const struct {
        const char* name;
        std::string text;
        bool loads;
        size_t regions;
        const char* logged;
    } cases[] = {
        {"latitude beyond the pole",
         "<gpx><trk><trkseg><trkpt lat=\"95\" lon=\"1\"/><trkpt lat=\"5\" lon=\"1\"/><trkpt lat=\"6\" lon=\"1\"/>"
         "</trkseg></trk></gpx>",
         true, 1, "Impossible coordinates 'lat=95 lon=1'. The point is dropped."},
        {"no longitude", "<gpx><wpt lat=\"5\"><name>A</name></wpt><wpt lat=\"5\" lon=\"6\"/></gpx>", true, 1,
         "Unexpected format of GPX point: lat and lon are required."},
        {"cut short after a waypoint", "<gpx><wpt lat=\"5\" lon=\"6\"/><trk><trkseg><trkpt", true, 1,
         "GPX file is not well-formed XML"},
        {"nothing readable", "<gpx><wpt lat=", false, 0, "GPX file is not well-formed XML"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorLog().ClearLog();
        map.Reset();
        EXPECT_EQ(Open(c.text), c.loads) << ErrorLog().Text();
        if (c.loads) {
            EXPECT_EQ(FileOrder(map).size(), c.regions);
        }
        EXPECT_NE(ErrorLog().Text().find(c.logged), std::string::npos) << ErrorLog().Text();
    }
}

TEST_F(Gpx, DetectionWantsAGpxElement) {
    EXPECT_TRUE(Detect<CGpxLoader>(kGpx10));
    EXPECT_TRUE(Detect<CGpxLoader>("\xEF\xBB\xBF<gpx version=\"1.1\">"));
    EXPECT_FALSE(Detect<CGpxLoader>("<?xml version=\"1.0\"?><kml></kml>"));
    EXPECT_FALSE(Detect<CGpxLoader>("OziExplorer Track Point File Version 2.1"));
}

// A map that attaches a GPX file draws its tracks and names it again on save.
TEST_F(Gpx, AnAttachedGpxFileIsWrittenBackAsAnAttachmentLine) {
    const std::string gpx = m_folder.Write("gps/trip.gpx", kGpx10);
    const std::string path = m_folder.Write(
        "map.txt", "[IMG ID]\nID=1\nName=map\nLevels=2\nLevel0=24\nLevel1=22\nZoom0=0\nZoom1=1\n[END-IMG ID]\n"
                   "[RGN10]\nType=0x2f01\nLabel=INN\nData0=(1.5,2.5)\n[END-RGN10]\n;@FILE,\"gps\\trip.gpx\",0,0\n");
    bool native = false;
    ASSERT_TRUE(LoadFile(path, map, native)) << ErrorLog().Text();
    EXPECT_EQ(map.RegionCount(), 6u);
    std::string error;
    const std::string saved = m_folder.File("saved.txt");
    ASSERT_TRUE(SaveMapFile(map, saved, error)) << error;
    const std::string text = ReadBytes(saved);
    EXPECT_EQ(text.find("RGN40"), std::string::npos);
    EXPECT_NE(text.find(";@FILE,\"" + gpx + "\",0,0\r\n"), std::string::npos) << text;
}

// GPSBabel's GPX writer as the oracle, in both versions, with tracks and with routes made
// from them.
TEST_F(GpxGpsbabel, EveryVersionKeepsSegmentsRoutesAndWaypoints) {
    const SGpxData data = MakeGpxData();
    const auto segments = data.AllSegments();
    const struct {
        const char* name;
        const char* filters;
        const char* format;
        bool routes;
    } cases[] = {
        {"GPX 1.0", "", "gpx", false},
        {"GPX 1.1", "", "gpx,gpxver=1.1", false},
        {"routes", "-x track,seg2trk -x transform,rte=trk,del", "gpx,gpxver=1.1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        map.Reset();
        ErrorLog().ClearLog();
        const auto out = TestFolder() / (std::string(c.routes ? "routes" : "tracks") + (c.format[3] ? "11" : "10") + ".gpx");
        ASSERT_TRUE(ConvertWithGpsbabel(data, out, c.filters, c.format));
        bool native = true;
        ASSERT_TRUE(LoadFile(out.string(), map, native)) << ErrorLog().Text();
        EXPECT_EQ(ErrorLog().GetWarningCount(), 0u) << ErrorLog().Text();

        std::vector<const CRgn*> waypoints;
        std::vector<const CRgn*> lines;
        for (const CRgn* r : FileOrder(map)) (r->kind == KIND_POLYLINE ? lines : waypoints).push_back(r);
        ASSERT_EQ(waypoints.size(), data.waypoints.size());
        for (size_t i = 0; i < waypoints.size(); ++i) {
            SCOPED_TRACE(data.waypoints[i].name);
            EXPECT_EQ(waypoints[i]->label, data.waypoints[i].name);
            EXPECT_NEAR(waypoints[i]->origins.at(0).point.y, data.waypoints[i].at.lat, 1e-5);
            EXPECT_NEAR(waypoints[i]->origins.at(0).point.x, data.waypoints[i].at.lon, 1e-5);
        }
        ASSERT_EQ(lines.size(), segments.size());
        for (size_t s = 0; s < segments.size(); ++s) {
            SCOPED_TRACE(s);
            const auto& points = lines[s]->elements.at(0).points;
            ASSERT_EQ(points.size(), segments[s].size());
            for (size_t i = 0; i < points.size(); ++i) {
                ASSERT_NEAR(points[i].y, segments[s][i].lat, 1e-5) << "point " << i;
                ASSERT_NEAR(points[i].x, segments[s][i].lon, 1e-5) << "point " << i;
            }
        }
    }
}
