#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/formats/AttachedFileTestSupport.h"
#include "core/formats/polish/CTempFolder.h"
#include "io/CFileFormat.h"
#include "model/CMap.h"
#include "model/TypeCatalogue.h"

namespace {

class GeoJsonLoader : public CAttachedFileTest {
protected:
    void SetUp() override {
        CAttachedFileTest::SetUp();
        RegisterAllFileFormats();
    }

    // Through the load entry, as File > Open and karteo-cli read it.
    bool Open(const std::string& text, const std::string& name = "in.geojson") {
        bool native = true;
        const bool loaded = LoadFile(m_folder.Write(name, text), map, native);
        EXPECT_FALSE(native);
        return loaded;
    }

    CTempFolder m_folder;
};

std::string Feature(const std::string& properties, const std::string& geometry) {
    return "{\"type\":\"Feature\",\"properties\":" + properties + ",\"geometry\":" + geometry + "}";
}

std::string Collection(const std::vector<std::string>& features) {
    std::string text = "{\"type\":\"FeatureCollection\",\"features\":[";
    for (size_t i = 0; i < features.size(); ++i) text += (i != 0 ? "," : "") + features[i];
    return text + "]}";
}

}  // namespace

// Features of QGIS or JOSM carry none of our properties: the geometry gives the kind,
// the type is Unknown and "name" is the label.
TEST_F(GeoJsonLoader, ForeignFeaturesGetAKindFromTheirGeometry) {
    const std::string text = Collection({
        Feature(R"({"name":"Tallinn","population":437000})", R"({"type":"Point","coordinates":[24.75,59.437]})"),
        Feature(R"({"highway":"primary"})", R"({"type":"LineString","coordinates":[[24.7,59.4],[24.8,59.45]]})"),
        Feature("null", R"({"type":"MultiLineString","coordinates":[[[1,2],[3,4]],[[5,6],[7,8]]]})"),
        Feature(R"({"name":"Ülemiste"})",
                R"({"type":"Polygon","coordinates":[[[24.8,59.4],[24.85,59.4],[24.85,59.42],[24.8,59.4]]]})"),
        Feature("{}", R"({"type":"MultiPolygon","coordinates":[[[[0,0],[1,0],[1,1],[0,0]]],[[[5,5],[6,5],[6,6],[5,5]]]]})"),
    });
    ASSERT_TRUE(Open(text)) << ErrorLog().Text();
    const auto regions = FileOrder(map);
    ASSERT_EQ(regions.size(), 5u);
    const struct {
        uint16_t kind;
        const char* label;
        size_t elements;
        size_t origins;
    } expected[] = {
        {KIND_POI, "Tallinn", 0, 1}, {KIND_POLYLINE, "", 1, 0}, {KIND_POLYLINE, "", 2, 0},
        {KIND_POLYGON, "\xdclemiste", 1, 0},  // in the default code page 1252
        {KIND_POLYGON, "", 2, 0},
    };
    for (size_t i = 0; i < regions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(regions[i]->kind, expected[i].kind);
        EXPECT_EQ(regions[i]->type, UnknownTypeDesc());
        EXPECT_EQ(regions[i]->label, expected[i].label);
        EXPECT_EQ(regions[i]->Elements().size(), expected[i].elements);
        EXPECT_EQ(regions[i]->Origins().size(), expected[i].origins);
    }
    // The ring's repeated last point is not kept.
    EXPECT_EQ(regions[3]->Elements()[0].points.size(), 3u);
    EXPECT_EQ(regions[0]->Origins()[0].point, (point_t{24.75, 59.437}));
    EXPECT_TRUE(map.noHeader);
}

// Our own properties: kind and type code, or the catalogue's type name; level; holes as
// interior rings become elements after their outer ring, in the file's winding.
TEST_F(GeoJsonLoader, OurPropertiesComeBack) {
    const std::string text = Collection({
        Feature(R"({"kind":3,"type":"0x003c","type_name":"Lake","name":"Jezioro","level":1,"region":1,"reversed_rings":[1]})",
                R"({"type":"Polygon","coordinates":[[[0,0],[4,0],[4,4],[0,4],[0,0]],[[1,1],[1,2],[2,2],[2,1],[1,1]]]})"),
        Feature(R"({"kind":2,"type_name":"Road, thin","name":"Main","region":0,"dir_indicator":1})",
                R"({"type":"LineString","coordinates":[[0,0],[1,1]]})"),
        Feature(R"({"type_name":"Lake"})", R"({"type":"Polygon","coordinates":[[[0,0],[1,0],[1,1],[0,0]]]})"),
        Feature(R"({"kind":2,"attached":true,"name":"/gps/walk.plt"})",
                R"({"type":"LineString","coordinates":[[0,0],[1,1]]})"),
    });
    ASSERT_TRUE(Open(text)) << ErrorLog().Text();
    const auto regions = FileOrder(map);
    ASSERT_EQ(regions.size(), 3u);  // the attached track belongs to its own file
    // In the order the writer numbered them.
    EXPECT_EQ(regions[0]->label, "Main");
    EXPECT_EQ(regions[0]->type, FindTypeDesc(0x06, KIND_POLYLINE));
    EXPECT_EQ(regions[0]->flags & (RGN_HAS_DIR_INDICATOR | RGN_DIR_INDICATOR), RGN_HAS_DIR_INDICATOR | RGN_DIR_INDICATOR);
    const CRgn& lake = *regions[1];
    EXPECT_EQ(lake.type, FindTypeDesc(0x3c, KIND_POLYGON));
    EXPECT_EQ(lake.label, "Jezioro");
    ASSERT_EQ(lake.Elements().size(), 2u);
    EXPECT_EQ(lake.Elements()[0].level, 1u);
    EXPECT_EQ(lake.Elements()[1].level, 1u);
    EXPECT_EQ(lake.Elements()[1].points, (std::vector<point_t>{{1, 1}, {2, 1}, {2, 2}, {1, 2}}));
    EXPECT_TRUE(lake.Elements()[1].hole);  // the map checks find it inside the outer ring
    // By name alone: the first catalogue entry of that name (several sizes of lake share it).
    EXPECT_STREQ(regions[2]->type->name, "Lake");
    EXPECT_EQ(regions[2]->kind, KIND_POLYGON);
}

TEST_F(GeoJsonLoader, BrokenInputIsReported) {
    const struct {
        const char* name;
        std::string text;
        bool loads;
        const char* logged;
    } cases[] = {
        {"cut short", R"({"type":"FeatureCollection","features":[)", false, "WARNING: GeoJSON text cannot be read: "},
        {"no features", R"({"type":"FeatureCollection"})", false, "WARNING: GeoJSON FeatureCollection without features."},
        {"position off the globe",
         Collection({Feature("{}", R"({"type":"LineString","coordinates":[[0,0],[1,95],[2,2]]})")}), true,
         "WARNING: Impossible coordinates '1, 95'. The point is dropped."},
        {"no geometry", Collection({Feature("{}", "null")}), true,
         "WARNING: GeoJSON feature 0 has no geometry. The feature will be ignored."},
        {"collection", Collection({Feature("{}", R"({"type":"GeometryCollection","geometries":[]})")}), true,
         "WARNING: GeoJSON geometry 'GeometryCollection' is not supported. The feature will be ignored."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorLog().ClearLog();
        map.Reset();
        EXPECT_EQ(Open(c.text), c.loads);
        EXPECT_NE(ErrorLog().Text().find(c.logged), std::string::npos) << ErrorLog().Text();
    }
}

TEST_F(GeoJsonLoader, DetectedUnderBothExtensionsWithOrWithoutAByteOrderMark) {
    const std::string text = Collection({Feature("{}", R"({"type":"Point","coordinates":[1,2]})")});
    for (const char* name : {"a.geojson", "b.json", "C.GEOJSON"}) {
        map.Reset();
        EXPECT_TRUE(Open(text, name)) << name << ErrorLog().Text();
        map.Reset();
        EXPECT_TRUE(Open("\xEF\xBB\xBF \n" + text, name)) << name << ErrorLog().Text();
    }
    ErrorLog().ClearLog();
    map.Reset();
    EXPECT_FALSE(Open("[1,2,3]", "c.json"));
    EXPECT_NE(ErrorLog().Text().find("Unknown file type."), std::string::npos);
}

// The kept lines come back with their places; a property of a key's name that a GIS tool
// changed wins, one it added becomes a key line; geometry lines keep their places.
TEST_F(GeoJsonLoader, KeptLinesAndTheirPlacesComeBack) {
    const std::string text = Collection({
        Feature(R"({"kind":2,"type":"0x0006","name":"MAIN","region":0,"polish_section":"as_read",)"
                R"("polish_lines":[[65535,"[Polyline]"],[0,"RoadID=1234"],[1,"; note"],[65534,"[End]"]],)"
                R"("RoadID":"4321","Speed":"3","polish_orders":[0],"population":12})",
                R"({"type":"LineString","coordinates":[[20,50],[20.05,50.05]]})"),
        Feature(R"({"kind":2,"type":"0x0006","region":0,"polish_orders":[1]})",
                R"({"type":"LineString","coordinates":[[20,50],[20.1,50.1]]})"),
    });
    ASSERT_TRUE(Open(text)) << ErrorLog().Text();
    const auto regions = FileOrder(map);
    ASSERT_EQ(regions.size(), 1u);
    const CRgn& road = *regions[0];
    EXPECT_EQ(road.section, ERgnSection::AsRead);
    EXPECT_EQ(road.keys.Own(CRgnKeys::kSectionLine), std::optional<std::string_view>("[Polyline]"));
    EXPECT_EQ(road.keys.Own(CRgnKeys::kEndLine), std::optional<std::string_view>("[End]"));
    EXPECT_EQ(road.keys.Get("RoadID"), std::optional<std::string_view>("4321"));
    EXPECT_EQ(road.keys.Get("Speed"), std::optional<std::string_view>("3"));
    EXPECT_FALSE(road.keys.Has("population"));  // numbers are not Polish key lines
    ASSERT_EQ(road.Elements().size(), 2u);
    EXPECT_EQ(road.Elements()[0].order, 0u);
    EXPECT_EQ(road.Elements()[1].order, 1u);
}

// What earlier versions wrote: "label" was the label and "name" the type's name.
TEST_F(GeoJsonLoader, FilesOfEarlierVersionsKeepTheirLabels) {
    const std::string text = Collection({
        Feature(R"({"kind":1,"type":"0x0004","name":"City4","label":"Tallinn","level":0,"attached":false})",
                R"({"type":"Point","coordinates":[24.75,59.437]})"),
    });
    ASSERT_TRUE(Open(text)) << ErrorLog().Text();
    const auto regions = FileOrder(map);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0]->label, "Tallinn");
    EXPECT_EQ(regions[0]->type, FindTypeDesc(0x04, KIND_POINT));
    EXPECT_TRUE(regions[0]->keys.Empty());
}
