#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CObjectProperties.h"
#include "app/CSearchIndex.h"
#include "core/formats/AttachedFileTestSupport.h"
#include "core/formats/GpxFixture.h"
#include "core/formats/geojson/COgrInfo.h"
#include "core/formats/polish/CTempFolder.h"
#include "formats/geojson/CGeoJsonWriter.h"
#include "formats/gpx/CGpxLoader.h"
#include "io/CFileFormat.h"
#include "io/SafeSave.h"
#include "formats/polish/PolishSave.h"
#include "model/CodePage.h"
#include "model/Labels.h"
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

// Names in scripts that no single code page holds together, one written as character
// references; in file order with the description that tooltips and lists show.
const char* const kNamesGpx =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
    " <wpt lat=\"55.75\" lon=\"37.61\"><name>Москва</name></wpt>\n"
    " <wpt lat=\"37.97\" lon=\"23.72\"><name>Αθήνα</name></wpt>\n"
    " <wpt lat=\"35.65\" lon=\"139.74\"><name>東京タワー</name></wpt>\n"
    " <wpt lat=\"37.56\" lon=\"126.97\"><name>서울 🏔</name></wpt>\n"
    " <rte><name>&#x41C;ир &amp; Co</name><rtept lat=\"1.5\" lon=\"2.5\"/><rtept lat=\"1.6\" lon=\"2.6\"/></rte>\n"
    " <trk><name>Ελλάδα</name><trkseg><trkpt lat=\"38\" lon=\"23\"/><trkpt lat=\"38.1\" lon=\"23.1\"/></trkseg></trk>\n"
    "</gpx>\n";
const struct {
    const char* name;
    const char* description;
} kNames[] = {
    {"Москва", "Москва (Waypoint)"},       {"Αθήνα", "Αθήνα (Waypoint)"},
    {"東京タワー", "東京タワー (Waypoint)"}, {"서울 🏔", "서울 🏔 (Waypoint)"},
    {"Мир & Co", "Мир & Co (Track)"},      {"Ελλάδα", "Ελλάδα (Track)"},
};

// "Таллин" in code page 1251.
const char* const kTallinn1251 = "\xD2\xE0\xEB\xEB\xE8\xED";

}  // namespace

TEST_F(Gpx, WaypointsRoutesAndTrackSegmentsBecomeAttachedRegions) {
    ASSERT_TRUE(Open(kGpx10)) << ErrorLog().Text();
    EXPECT_EQ(ErrorLog().GetWarningCount(), 0u) << ErrorLog().Text();  // no compiler checks for attachments
    const auto regions = FileOrder(map);
    ASSERT_EQ(regions.size(), 5u);
    for (const CRgn* r : regions) ExpectAttached(map, *r);
    EXPECT_EQ(map.files[0]->path, m_folder.File("trip.gpx"));
    // Names stay UTF-8 and read back as such inside a document of another code page.
    EXPECT_EQ(regions[0]->label, "Caf\xc3\xa9 \xc3\x9clemiste");
    EXPECT_EQ(DecodeLabel(regions[0]->label, RegionCodePage(*regions[0], 1251)), "Caf\xc3\xa9 \xc3\x9clemiste");
    EXPECT_EQ(regions[0]->type, FindTypeDesc(0x4d00, KIND_POI));  // the symbol, as MapSource names it
    EXPECT_EQ(regions[0]->Origins().at(0).point, (point_t{24.7536, 59.437}));
    EXPECT_EQ(regions[1]->type, UnknownTypeDesc());
    EXPECT_EQ(regions[2]->label, "Route A");
    EXPECT_EQ(regions[2]->kind, KIND_POLYLINE);
    EXPECT_EQ(regions[2]->Elements().at(0).points.size(), 3u);
    EXPECT_EQ(regions[3]->label, "Walk");
    EXPECT_EQ(regions[3]->Elements().at(0).points, (std::vector<point_t>{{20, 10}, {20.1, 10.1}}));
    EXPECT_EQ(regions[4]->Elements().at(0).points, (std::vector<point_t>{{21, 11}, {21.1, 11.1}}));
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
            EXPECT_NEAR(waypoints[i]->Origins().at(0).point.y, data.waypoints[i].at.lat, 1e-5);
            EXPECT_NEAR(waypoints[i]->Origins().at(0).point.x, data.waypoints[i].at.lon, 1e-5);
        }
        ASSERT_EQ(lines.size(), segments.size());
        for (size_t s = 0; s < segments.size(); ++s) {
            SCOPED_TRACE(s);
            const auto& points = lines[s]->Elements().at(0).points;
            ASSERT_EQ(points.size(), segments[s].size());
            for (size_t i = 0; i < points.size(); ++i) {
                ASSERT_NEAR(points[i].y, segments[s][i].lat, 1e-5) << "point " << i;
                ASSERT_NEAR(points[i].x, segments[s][i].lon, 1e-5) << "point " << i;
            }
        }
    }
}

// Whatever the document's code page, the names read as the file wrote them: in the view and
// tooltips, the object properties (its source text too) and the search.
TEST_F(Gpx, NamesInEveryScriptKeepEveryCharacter) {
    ASSERT_TRUE(Open(kNamesGpx)) << ErrorLog().Text();
    EXPECT_EQ(ErrorLog().GetWarningCount(), 0u) << ErrorLog().Text();
    ASSERT_EQ(map.files.size(), 1u);
    EXPECT_EQ(map.files[0]->labelCoding, (SLabelCoding{ELabelCoding::Unicode, kUtf8CodePage}));
    const auto regions = FileOrder(map);
    ASSERT_EQ(regions.size(), std::size(kNames));
    for (size_t i = 0; i < regions.size(); ++i) {
        SCOPED_TRACE(kNames[i].name);
        const CRgn& rgn = *regions[i];
        EXPECT_EQ(rgn.label, kNames[i].name);
        for (const unsigned documentCodePage : {1252u, 1251u, 1253u, 932u, 65001u}) {
            SCOPED_TRACE(documentCodePage);
            const unsigned codePage = RegionCodePage(rgn, documentCodePage);
            EXPECT_EQ(DecodeLabel(rgn.label, codePage), kNames[i].name);
            EXPECT_EQ(RegionDescription(rgn, documentCodePage), kNames[i].description);
            const CObjectProperties properties(rgn, codePage);
            ASSERT_EQ(properties.Fields().at(1).label, "Label:");
            EXPECT_EQ(properties.Fields()[1].value, kNames[i].name);
        }
    }
    // The source text is the file's own UTF-8.
    EXPECT_EQ(CObjectProperties(*regions[0], RegionCodePage(*regions[0], 1252)).ReadSourceText(),
              "<wpt lat=\"55.75\" lon=\"37.61\"><name>Москва</name></wpt>");

    CSearchIndex index;
    index.Build(map);
    for (const char* query : {"москва", "αθηνα", "東京", "서울", "мир &"}) {
        const SSearchResult found = index.Find(query);
        ASSERT_EQ(found.hits.size(), 1u) << query;
    }
    EXPECT_EQ(index.Find("東京").hits[0].region, regions[2]);
}

// A GPX file attached to a map of another code page: each label reads in its own file's
// coding, on screen and in GeoJSON (read back by GDAL), and the save writes the map's
// bytes as they were and the GPX file only as its attachment line.
TEST_F(Gpx, AttachedToACyrillicMapBothReadRightAndTheSaveKeepsTheMapsBytes) {
    if (!COgrInfo::Available()) GTEST_SKIP() << "GDAL's ogrinfo is not installed";
    const std::string gpx = m_folder.Write("names.gpx", kNamesGpx);
    const std::string mapText = std::string("[IMG ID]\r\nID=1\r\nName=map\r\nCodePage=1251\r\nLevels=2\r\nLevel0=24\r\n"
                                            "Level1=22\r\nZoom0=0\r\nZoom1=1\r\n[END-IMG ID]\r\n"
                                            "[RGN10]\r\nType=0x2f01\r\nLabel=") +
                                kTallinn1251 + "\r\nData0=(59.43,24.75)\r\n[END-RGN10]\r\n;@FILE,\"names.gpx\",0,0\r\n";
    const std::string path = m_folder.Write("map.mp", mapText);
    bool native = false;
    ASSERT_TRUE(LoadFile(path, map, native)) << ErrorLog().Text();
    EXPECT_EQ(ErrorLog().GetWarningCount(), 0u) << ErrorLog().Text();
    ASSERT_EQ(MapCodePage(map), 1251u);

    std::vector<std::string> expected = {"Таллин"};
    for (const auto& n : kNames) expected.emplace_back(n.name);
    std::vector<std::string> shown;
    for (const CRgn* r : FileOrder(map)) shown.push_back(DecodeLabel(r->label, RegionCodePage(*r, MapCodePage(map))));
    EXPECT_EQ(shown, expected);

    const std::string json = m_folder.File("map.geojson");
    {
        CSafeFileWriter file;
        ASSERT_TRUE(file.Open(json));
        ASSERT_TRUE(CGeoJsonWriter(file).Write(map));
        ASSERT_TRUE(file.Commit());
    }
    bool ok = false;
    const std::vector<SOgrFeature> features = COgrInfo::Features(json, ok);
    ASSERT_TRUE(ok);
    std::vector<std::string> names;
    for (const SOgrFeature& f : features) names.push_back(f.fields.at("name"));
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);

    std::string error;
    const std::string saved = m_folder.File("saved.mp");
    ASSERT_TRUE(SaveMapFile(map, saved, error)) << error;
    const std::string text = ReadBytes(saved);
    EXPECT_NE(text.find(std::string("Label=") + kTallinn1251 + "\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(";@FILE,\"" + gpx + "\",0,0\r\n"), std::string::npos) << text;
    for (const auto& n : kNames) EXPECT_EQ(text.find(n.name), std::string::npos) << n.name;
}

// GPSBabel's GPX writer as the oracle for names: what it writes in either version reads
// back character for character.
TEST_F(GpxGpsbabel, NamesInEveryScriptSurviveItsWriter) {
    // The fixture writes names into its XML as they are: the ampersand goes in escaped.
    SGpxData data;
    std::vector<std::string> expected;
    for (size_t i = 0; i < std::size(kNames); ++i) {
        std::string xml = kNames[i].name;
        if (const size_t amp = xml.find('&'); amp != std::string::npos) xml.replace(amp, 1, "&amp;");
        data.waypoints.push_back({xml, {10.0 + static_cast<double>(i), 20.0}, "Waypoint"});
        expected.emplace_back(kNames[i].name);
    }
    data.tracks.push_back({"Кольцо Ελλάδα", {Wiggle(20, 55.5, 37.3, 1e-4, 2e-4)}});
    expected.emplace_back("Кольцо Ελλάδα");
    for (const char* format : {"gpx", "gpx,gpxver=1.1"}) {
        SCOPED_TRACE(format);
        map.Reset();
        ErrorLog().ClearLog();
        const auto out = TestFolder() / (std::string(format[3] != 0 ? "names11" : "names10") + ".gpx");
        ASSERT_TRUE(ConvertWithGpsbabel(data, out, "", format));
        bool native = true;
        ASSERT_TRUE(LoadFile(out.string(), map, native)) << ErrorLog().Text();
        std::vector<std::string> names;
        for (const CRgn* r : FileOrder(map)) names.push_back(DecodeLabel(r->label, RegionCodePage(*r, 1251)));
        EXPECT_EQ(names, expected) << ReadWholeFile(out);
    }
}

// A region's place in the file covers its whole element, end tag included, so that the
// object properties show it all.
TEST_F(Gpx, ARegionsPlaceIsItsWholeElement) {
    const char* const elements[] = {
        "<wpt lat=\"1\" lon=\"2\"/>",
        "<wpt lat=\"1\" lon=\"2\"><name>A</name><sym>Car</sym></wpt>",
        "<wpt lat=\"1\" lon=\"2\" ></wpt >",
        "<rte><name>R</name><rtept lat=\"1\" lon=\"2\"/><rtept lat=\"1.1\" lon=\"2.1\"/></rte>",
        "<rte><rtept lat=\"1\" lon=\"2\"></rtept><rtept lat=\"1.1\" lon=\"2.1\"/></rte>",
    };
    for (const char* element : elements) {
        SCOPED_TRACE(element);
        map.Reset();
        const std::string text = std::string("<gpx version=\"1.1\">\n ") + element + "\n</gpx>\n";
        ASSERT_TRUE(Open(text)) << ErrorLog().Text();
        const auto regions = FileOrder(map);
        ASSERT_EQ(regions.size(), 1u);
        ASSERT_LE(regions[0]->fileOffset, regions[0]->endOffset);
        EXPECT_EQ(text.substr(regions[0]->fileOffset, regions[0]->endOffset - regions[0]->fileOffset), element);
    }
}

// Files that older programs wrote in their Windows code page read as well, names turned to
// UTF-8; an encoding that is not single-byte or not known fails the load with expat's words.
// The names come over in UTF-8; the error log's quotes of the file read its bytes in the
// code page it declares, where that has a number.
TEST_F(Gpx, SingleByteEncodingsDeclaredInTheFileAreRead) {
    const struct {
        const char* encoding;
        std::string name;  // in that encoding
        const char* label;  // empty: the load fails
        unsigned quotePage;  // what the file's lines are quoted in
    } cases[] = {
        {"windows-1251", "\xCC\xEE\xF1\xEA\xE2\xE0", "Москва", 1251},
        {"WINDOWS-1253", "\xC1\xE8\xDE\xED\xE1", "Αθήνα", 1253},
        {"cp866", "\x8C\xAE\xE1\xAA\xA2\xA0", "Москва", 866},
        {"ISO-8859-1", "Caf\xe9", "Café", 1252},
        {"UTF-8", "Caf\xc3\xa9", "Café", kUtf8CodePage},
        {"KOI8-R", "\xED\xCF\xD3\xCB\xD7\xC1", "Москва", kUtf8CodePage},  // no number: as the names
        {"Shift_JIS", "\x93\x8C\x8B\x9E", "", 0},
        {"x-no-such-encoding", "A", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        map.Reset();
        ErrorLog().ClearLog();
        const std::string text = std::string("<?xml version=\"1.0\" encoding=\"") + c.encoding +
                                 "\"?>\n<gpx version=\"1.1\"><wpt lat=\"1\" lon=\"2\"><name>" + c.name +
                                 "</name></wpt></gpx>\n";
        const bool loaded = Open(text);
        EXPECT_EQ(loaded, *c.label != 0) << ErrorLog().Text();
        if (*c.label == 0) {
            EXPECT_NE(ErrorLog().Text().find("GPX file is not well-formed XML: unknown encoding"), std::string::npos)
                << ErrorLog().Text();
            continue;
        }
        const auto regions = FileOrder(map);
        ASSERT_EQ(regions.size(), 1u);
        EXPECT_EQ(regions[0]->label, c.label);
        const unsigned quotePage = CodePageOfFile(OwnFileCodePages(map), map.files[0]->path, 1250);
        EXPECT_EQ(quotePage, c.quotePage);
        if (c.quotePage != kUtf8CodePage) {
            EXPECT_EQ(DecodeLabel(c.name, quotePage), c.label);
        }
    }
}

// GPSBabel as the oracle for declared encodings: the names read from the file are those
// GPSBabel reads from it and writes out in UTF-8.
TEST_F(GpxGpsbabel, DeclaredEncodingsReadAsItReadsThem) {
    const struct {
        const char* encoding;
        std::string names[2];  // in that encoding
    } cases[] = {
        {"windows-1251", {"\xCC\xEE\xF1\xEA\xE2\xE0", "\xD2\xE0\xEB\xEB\xE8\xED \xB9 1"}},
        {"windows-1253", {"\xC1\xE8\xDE\xED\xE1", "\xD0\xE5\xF1\xDF\xE8\xE1\xE9"}},
        {"KOI8-R", {"\xED\xCF\xD3\xCB\xD7\xC1", "\xE9\xDA\xC2\xC1"}},
        {"windows-1250", {"\xA3\xF3\x64\xBC", "Pl\x9E\x65\xF2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        const auto folder = TestFolder() / c.encoding;
        std::filesystem::create_directories(folder);
        const auto in = folder / "in.gpx";
        const auto out = folder / "out.gpx";
        std::ofstream(in, std::ios::binary) << "<?xml version=\"1.0\" encoding=\"" << c.encoding
                                            << "\"?>\n<gpx version=\"1.1\">\n<wpt lat=\"1\" lon=\"2\"><name>" << c.names[0]
                                            << "</name></wpt>\n<wpt lat=\"3\" lon=\"4\"><name>" << c.names[1]
                                            << "</name></wpt>\n</gpx>\n";
        const std::string command =
            "gpsbabel -i gpx -f '" + in.string() + "' -o gpx,gpxver=1.1 -F '" + out.string() + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::vector<std::string> read[2];
        for (int i = 0; i < 2; ++i) {
            map.Reset();
            ErrorLog().ClearLog();
            bool native = true;
            ASSERT_TRUE(LoadFile((i == 0 ? in : out).string(), map, native)) << ErrorLog().Text();
            for (const CRgn* r : FileOrder(map)) read[i].push_back(DecodeLabel(r->label, RegionCodePage(*r, 1252)));
        }
        ASSERT_EQ(read[0].size(), 2u);
        EXPECT_EQ(read[0], read[1]) << ReadWholeFile(out);
        for (const std::string& name : read[0]) EXPECT_TRUE(IsLabelInCodePage(name, kUtf8CodePage)) << name;
    }
}
