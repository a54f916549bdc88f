#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cli/CProcess.h"
#include "core/formats/geojson/COgrInfo.h"
#include "formats/geojson/CGeoJsonWriter.h"
#include "formats/geojson/JsonText.h"
#include "io/SafeSave.h"
#include "model/CMap.h"

namespace {

CRgnElement Element(std::vector<point_t> points, uint32_t level = 0) {
    CRgnElement element;
    element.points = std::move(points);
    element.level = level;
    return element;
}

CRgnOrigin Origin(point_t p, uint32_t level = 0) {
    CRgnOrigin origin;
    origin.point = p;
    origin.level = level;
    return origin;
}

class GeoJsonWriter : public ::testing::Test {
protected:
    void SetUp() override {
        if (!COgrInfo::Available()) GTEST_SKIP() << "GDAL's ogrinfo is not installed";
    }

    // Writes the map and reads it back with ogrinfo.
    std::vector<SOgrFeature> WriteAndRead(const CMap& map) {
        const std::string path = m_dir.File("out.geojson");
        CSafeFileWriter file;
        EXPECT_TRUE(file.Open(path));
        EXPECT_TRUE(CGeoJsonWriter(file).Write(map));
        EXPECT_TRUE(file.Commit());
        m_summary = COgrInfo::Summary(path);
        bool ok = false;
        auto features = COgrInfo::Features(path, ok);
        EXPECT_TRUE(ok) << ReadWholeFile(path);
        return features;
    }

    CTempDir m_dir;
    std::string m_summary;
};

TEST_F(GeoJsonWriter, OneFeaturePerElementAndOriginOfEveryRegionLeft) {
    CMap map;
    CRgn& lake = map.NewRegion(KIND_POLYGON, 0x3c);
    lake.Elements().push_back(Element({{20, 50}, {21, 50}, {21, 51}}));
    lake.Elements().push_back(Element({{20.2f, 50.2f}, {20.4f, 50.2f}, {20.4f, 50.4f}}, 1));
    CRgn& road = map.NewRegion(KIND_POLYLINE, 0x06);
    road.Elements().push_back(Element({{20, 50}, {20.5f, 50.5f}, {21, 50}}));
    CRgn& removedPart = map.NewRegion(KIND_POLYLINE, 0x06);
    removedPart.Elements().push_back(Element({{1, 1}, {2, 2}}));
    removedPart.Elements().back().removed = true;
    removedPart.Elements().push_back(Element({{3, 3}, {4, 4}}));
    CRgn& city = map.NewRegion(KIND_POINT, 0x01);
    city.Origins().push_back(Origin({20.5f, 50.5f}));
    city.Origins().push_back(Origin({20.6f, 50.6f}, 1));
    city.Origins().push_back(Origin({9, 9}, 1));
    city.Origins().back().removed = true;
    CRgn& deleted = map.NewRegion(KIND_POI, 0x2f00);
    deleted.Origins().push_back(Origin({5, 5}));
    deleted.flags |= RGN_DELETED;
    CMapFile& track = map.NewFile("/gps/track.plt", true);
    CRgn& trackRgn = map.NewRegion(KIND_POLYLINE, 0);
    trackRgn.flags |= RGN_ATTACHED;
    trackRgn.file = &track;
    trackRgn.Elements().push_back(Element({{22, 52}, {22.1f, 52.1f}}));
    CMapFile& removedFile = map.NewFile("/gps/gone.wpt", true);
    removedFile.removed = true;
    CRgn& goneWaypoint = map.NewRegion(KIND_POI, 0);
    goneWaypoint.flags |= RGN_ATTACHED;
    goneWaypoint.file = &removedFile;
    goneWaypoint.Origins().push_back(Origin({7, 7}));

    const auto features = WriteAndRead(map);
    EXPECT_EQ(COgrInfo::FeatureCount(m_summary), 7) << m_summary;
    ASSERT_EQ(features.size(), 7u);

    struct SExpected {
        const char* kind;
        const char* type;
        const char* typeName;
        const char* level;
        const char* attached;
        const char* geometryStart;
    };
    // Polygons first, then polylines (in list order), points and POIs.
    const SExpected expected[] = {
        {"3", "0x003c", "Lake", "0", "0", "POLYGON ((20 50,"},
        {"3", "0x003c", "Lake", "1", "0", "POLYGON ((20.2 50.2,"},
        {"2", "0x0006", "Road, thin", "0", "0", "LINESTRING (20 50,20.5 50.5,21 50)"},
        {"2", "0x0006", "Road, thin", "0", "0", "LINESTRING (3 3,4 4)"},
        {"2", "0x0000", "Track", "0", "1", "LINESTRING (22 52,22.1 52.1)"},
        {"1", "0x0001", "City1", "0", "0", "POINT (20.5 50.5)"},
        {"1", "0x0001", "City1", "1", "0", "POINT (20.6 50.6)"},
    };
    for (size_t i = 0; i < features.size(); ++i) {
        SCOPED_TRACE("feature " + std::to_string(i));
        const auto& f = features[i].fields;
        EXPECT_EQ(f.at("kind"), expected[i].kind);
        EXPECT_EQ(f.at("type"), expected[i].type);
        EXPECT_EQ(f.at("type_name"), expected[i].typeName);
        EXPECT_EQ(f.at("name"), "");
        EXPECT_EQ(f.at("level"), expected[i].level);
        EXPECT_EQ(f.at("attached"), expected[i].attached);
        EXPECT_EQ(features[i].geometry.rfind(expected[i].geometryStart, 0), 0u) << features[i].geometry;
    }
}

// A ring is closed and runs counter-clockwise whichever way the map holds it.
TEST_F(GeoJsonWriter, RingsAreClosedAndCounterClockwise) {
    CMap map;
    map.NewRegion(KIND_POLYGON, 0x50).Elements().push_back(Element({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    map.NewRegion(KIND_POLYGON, 0x50).Elements().push_back(Element({{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    const auto features = WriteAndRead(map);
    ASSERT_EQ(features.size(), 2u);
    EXPECT_EQ(features[0].geometry, "POLYGON ((0 0,1 0,1 1,0 1,0 0))");
    EXPECT_EQ(features[1].geometry, "POLYGON ((0 0,1 0,1 1,0 1,0 0))");
}

// A hole is an interior ring of the polygon that holds it, running clockwise; the next
// outer element is a feature of its own.
TEST_F(GeoJsonWriter, HolesAreInteriorRings) {
    CMap map;
    CRgn& lake = map.NewRegion(KIND_POLYGON, 0x3c);
    lake.label = "Lake";
    lake.Elements().push_back(Element({{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
    lake.Elements().push_back(Element({{1, 1}, {2, 1}, {2, 2}, {1, 2}}));  // counter-clockwise: turned
    lake.Elements().back().hole = true;
    lake.Elements().push_back(Element({{3, 3}, {3, 3.5f}, {3.5f, 3.5f}}));  // clockwise already
    lake.Elements().back().hole = true;
    lake.Elements().push_back(Element({{10, 10}, {11, 10}, {11, 11}}));
    const auto features = WriteAndRead(map);
    ASSERT_EQ(features.size(), 2u);
    EXPECT_EQ(features[0].geometry, "POLYGON ((0 0,4 0,4 4,0 4,0 0),(1 1,1 2,2 2,2 1,1 1),(3 3,3.0 3.5,3.5 3.5,3 3))");
    EXPECT_EQ(features[0].fields.at("name"), "Lake");
    EXPECT_EQ(features[0].fields.at("reversed_rings"), "(1:1)");  // ogrinfo's form of [1]
    EXPECT_EQ(features[1].geometry, "POLYGON ((10 10,11 10,11 11,10 10))");
}

TEST_F(GeoJsonWriter, LabelsAreDecodedWithTheMapsCodePage) {
    struct SCase {
        const char* header;  // an other header line, or none
        std::string label;   // bytes as in the file
        const char* utf8;
    };
    const SCase cases[] = {
        {"CodePage=1251", "\xcc\xee\xf1\xea\xe2\xe0", "Москва"},
        {"CodePage=1250", "\xa3\xf3\x64\x9f", "Łódź"},
        {nullptr, "\xc0 la carte", "À la carte"},
        {"CodePage=1251", "say \"hi\" \\ to\tall", "say \"hi\" \\ to\tall"},
        {"CodePage=65001", "Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87", "Zażółć"},
        {"CodePage=932", "\x93\x8c\x8b\x9e", "東京"},
        {"CodePage=437", "\x80\x85", "Çà"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.utf8);
        CMap map;
        if (c.header != nullptr) map.otherHeaderLines.emplace_back(c.header);
        CRgn& poi = map.NewRegion(KIND_POI, 0x2f00);
        poi.label = c.label;
        poi.Origins().push_back(Origin({37.6f, 55.75f}));
        const auto features = WriteAndRead(map);
        ASSERT_EQ(features.size(), 1u);
        EXPECT_EQ(features[0].fields.at("name"), c.utf8);
        EXPECT_EQ(features[0].geometry, "POINT (37.6 55.75)");
    }
}

// An unknown type keeps its own code and kind; point data with several points stays
// whole, and an element without points keeps its feature without geometry.
TEST_F(GeoJsonWriter, PointDataAndUnknownTypes) {
    CMap map;
    CRgn& unknown = map.NewRegion(KIND_POLYGON, 0x7777);
    unknown.Elements().push_back(Element({{1, 1}, {2, 1}, {2, 2}}));
    CRgn& poi = map.NewRegion(KIND_POI, 0x2f00);
    poi.Elements().push_back(Element({{10.25f, 20.5f}, {10.75f, 20.5f}}));
    poi.Elements().push_back(Element({}));
    const auto features = WriteAndRead(map);
    ASSERT_EQ(features.size(), 3u);
    EXPECT_EQ(features[0].fields.at("type"), "0x7777");
    EXPECT_EQ(features[0].fields.at("kind"), "3");
    EXPECT_EQ(features[0].fields.at("type_name"), "Unknown");
    EXPECT_EQ(features[0].geometry, "POLYGON ((1 1,2 1,2 2,1 1))");
    EXPECT_EQ(features[1].geometry, "MULTIPOINT ((10.25 20.5),(10.75 20.5))");
    EXPECT_EQ(features[2].geometry, "");
    EXPECT_EQ(features[2].geometry, "");
    EXPECT_EQ(features[2].fields.at("type"), "0x2f00");
}

TEST_F(GeoJsonWriter, EmptyMapIsAnEmptyCollection) {
    CMap map;
    EXPECT_TRUE(WriteAndRead(map).empty());
    EXPECT_EQ(COgrInfo::FeatureCount(m_summary), 0) << m_summary;
}

TEST(JsonText, NumbersReadBackAsTheSameFloat) {
    for (const float v : {52.12345f, -179.99999f, 0.00001f, 1e-7f, 180.0f, -0.5f}) {
        std::string text;
        AppendJsonNumber(text, v);
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
    }
    std::string text;
    AppendJsonNumber(text, 52.12345f);
    EXPECT_EQ(text, "52.12345");
}

TEST(JsonText, ControlCharactersAreEscaped) {
    std::string text;
    AppendJsonString(text, std::string("a\x01\x1f\"\\\r\nb\0", 9));
    EXPECT_EQ(text, "\"a\\u0001\\u001f\\\"\\\\\\r\\nb\\u0000\"");
}

}  // namespace
