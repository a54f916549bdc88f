#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "io/CErrorLog.h"
#include "model/CMap.h"
#include "model/MapChecks.h"
#include "platform/JobFlags.h"

namespace {

std::string StrOffset(uint32_t offset) { return "WARNING (offset " + std::to_string(offset) + "): "; }

class MapChecks : public ::testing::Test {
protected:
    void SetUp() override {
        ErrorLog().ClearLog();
        StopRequestFlag() = false;
        m_map.levels = {24, 22, 20, 18};
        m_map.zooms = {0, 1, 2, 3};
    }
    void TearDown() override { StopRequestFlag() = false; }

    CRgn& Region(uint16_t kind, uint16_t type, std::vector<std::vector<point_t>> elements, uint32_t level = 0) {
        CRgn& rgn = m_map.NewRegion(kind, type);
        rgn.fileOffset = 1000 + m_next;
        for (auto& points : elements) {
            CRgnElement e;
            e.points = std::move(points);
            e.level = level;
            e.offset = 2000 + m_next++;
            rgn.Elements().push_back(std::move(e));
        }
        return rgn;
    }
    // Every level but the last used, so that the level checks stay quiet.
    void UseLevels(uint32_t upTo) {
        for (uint32_t l = 0; l < upTo; ++l) Region(KIND_POI, 0x2f01, {{{1, 1}}}, l);
    }
    bool LogHas(const std::string& line) const { return ErrorLog().Text().find(line) != std::string::npos; }
    size_t Occurrences(const std::string& needle) const {
        size_t n = 0;
        for (size_t pos = ErrorLog().Text().find(needle); pos != std::string::npos;
             pos = ErrorLog().Text().find(needle, pos + 1))
            ++n;
        return n;
    }

    CMap m_map;
    uint32_t m_next = 0;
};

}  // namespace

TEST_F(MapChecks, QuietMapComputesBoundsSizesAndAspect) {
    UseLevels(3);
    CRgn& lake = Region(KIND_POLYGON, 0x3c, {{{0, 50}, {2, 50}, {2, 52}, {0, 52}}});
    ASSERT_TRUE(RunMapChecks(m_map));
    EXPECT_EQ(ErrorLog().Text(), "");
    EXPECT_EQ(lake.Bounds(), (rect_t{0, 50, 2, 52}));
    EXPECT_FLOAT_EQ(lake.Elements()[0].area, 4.0f);
    EXPECT_FLOAT_EQ(lake.meanArea, 4.0f);
    EXPECT_GT(lake.extent, 0.0f);
    EXPECT_EQ(m_map.bounds, (rect_t{0, 1, 2, 52}));
    EXPECT_NEAR(m_map.aspect, std::cos(26.5 * M_PI / 180), 1e-6);
}

TEST_F(MapChecks, RepeatedClosingPointAndTooFewPoints) {
    UseLevels(3);
    CRgn& ring = Region(KIND_POLYGON, 0x3c, {{{0, 0}, {1, 0}, {1, 1}, {0, 0}}, {{5, 5}, {6, 5}, {5, 5}}});
    CRgn& line = Region(KIND_POLYLINE, 0x06, {{{0, 0}}, {{0, 0}, {1, 1}}});
    CRgn& poi = Region(KIND_POI, 0x2f01, {{}});
    ASSERT_TRUE(RunMapChecks(m_map));
    EXPECT_TRUE(LogHas(StrOffset(ring.Elements()[0].offset) +
                       "First and last points of polygon are equal. The last point will be ignored."));
    EXPECT_EQ(Occurrences("First and last points of polygon are equal."), 2u);
    EXPECT_TRUE(LogHas("Polygon element has just 2 point(s). The element will be ignored."));
    ASSERT_EQ(ring.Elements().size(), 1u);
    EXPECT_EQ(ring.Elements()[0].points.size(), 3u);
    EXPECT_TRUE(LogHas("Polyline element has just 1 point(s). The element will be ignored."));
    ASSERT_EQ(line.Elements().size(), 1u);
    EXPECT_EQ(line.Elements()[0].points.size(), 2u);
    // A point of interest keeps its empty element and is not deleted.
    EXPECT_EQ(poi.Elements().size(), 1u);
    EXPECT_FALSE(poi.IsDeleted());
}


TEST_F(MapChecks, RegionWithoutPointsIsDeletedAndCounted) {
    UseLevels(3);
    CRgn& empty = Region(KIND_POLYLINE, 0x06, {{{0, 0}}});
    ASSERT_TRUE(RunMapChecks(m_map));
    EXPECT_TRUE(LogHas(StrOffset(empty.fileOffset) + "Region does not contain any point. The region will be ignored."));
    EXPECT_TRUE(empty.IsDeleted());
    EXPECT_EQ(m_map.rgns[KIND_POLYLINE].DeletedCount(), 1u);
}

TEST_F(MapChecks, HolesAreFoundAgainstTheCurrentOuterRing) {
    UseLevels(3);
    CRgn& island = Region(KIND_POLYGON, 0x3c,
                          {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{4, 4}, {6, 4}, {6, 6}, {4, 6}},
                           {{20, 0}, {30, 0}, {30, 10}, {20, 10}}});
    CRgn& other = Region(KIND_POLYGON, 0x3c, {{{0, 0}, {1, 0}, {1, 1}}, {{2, 2}, {3, 2}, {3, 3}}});
    ASSERT_TRUE(RunMapChecks(m_map));
    EXPECT_FALSE(island.Elements()[0].hole);
    EXPECT_TRUE(island.Elements()[1].hole);
    EXPECT_FALSE(island.Elements()[2].hole);
    EXPECT_FLOAT_EQ(island.meanArea, (100.0f - 4.0f + 100.0f) / 2);
    EXPECT_FALSE(other.Elements()[1].hole);
    EXPECT_EQ(Occurrences("There are polygons with nested elements (Pelcomp limitation)."), 1u);
}

TEST_F(MapChecks, PolygonsAreSortedByMeanAreaStably) {
    UseLevels(3);
    CRgn& small = Region(KIND_POLYGON, 0x3c, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    CRgn& big = Region(KIND_POLYGON, 0x3c, {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}});
    CRgn& small2 = Region(KIND_POLYGON, 0x3c, {{{5, 5}, {6, 5}, {6, 6}, {5, 6}}});
    ASSERT_TRUE(RunMapChecks(m_map));
    std::vector<const CRgn*> order;
    m_map.rgns[KIND_POLYGON].ForEach([&](const CRgn& r) { order.push_back(&r); });
    EXPECT_EQ(order, (std::vector<const CRgn*>{&big, &small, &small2}));
    EXPECT_EQ(m_map.rgns[KIND_POLYGON].Last(), &small2);
    EXPECT_EQ(m_map.firstInFile->nextInFile->nextInFile->nextInFile, &small);  // file order unchanged
}

TEST_F(MapChecks, LevelAndZoomWarnings) {
    m_map.zooms = {0, 1, 1, 3};
    Region(KIND_POI, 0x2f01, {{{1, 1}}}, 0);
    Region(KIND_POI, 0x2f01, {{{1, 1}}}, 1);
    CRgn& last = Region(KIND_POI, 0x2f01, {{{1, 1}}}, 3);
    CRgn& poi = m_map.NewRegion(KIND_POI, 0x2f01);
    poi.Origins().push_back({{1, 1}, 5, 0, 77, false});
    ASSERT_TRUE(RunMapChecks(m_map));
    EXPECT_TRUE(LogHas("WARNING: Level 2 is empty."));
    EXPECT_TRUE(LogHas("WARNING: Zoom1 >= Zoom2."));
    EXPECT_TRUE(LogHas("WARNING: Zoom level 3 is not empty."));
    EXPECT_TRUE(LogHas(StrOffset(last.Elements()[0].offset) + "Region' element has incorrect level 3"));
    EXPECT_TRUE(LogHas("WARNING (offset 77): Region' origin has incorrect level 5."));
    EXPECT_FALSE(LogHas("Level 0 is empty."));
}

TEST_F(MapChecks, ZoomLevelsNotDefinedOnlyForMapsWithAHeader) {
    m_map.levels.clear();
    m_map.zooms.clear();
    Region(KIND_POLYLINE, 0x06, {{{0, 0}, {1, 1}}}, 7);
    ASSERT_TRUE(RunMapChecks(m_map));
    EXPECT_EQ(ErrorLog().Text(), "WARNING: Zoom levels are not defined.");

    ErrorLog().ClearLog();
    CMap track;
    track.noHeader = true;
    CRgn& rgn = track.NewRegion(KIND_POLYLINE, 0x06);
    rgn.Elements().emplace_back();
    rgn.Elements().back().points = {{0, 0}, {1, 1}};
    ASSERT_TRUE(RunMapChecks(track));
    EXPECT_EQ(ErrorLog().Text(), "");
}

TEST_F(MapChecks, PointCountAndRegionLimits) {
    UseLevels(3);
    std::vector<point_t> many(300);
    for (size_t i = 0; i < many.size(); ++i) many[i] = {static_cast<float>(i) * 0.001f, 0};
    std::vector<point_t> huge(16385);
    for (size_t i = 0; i < huge.size(); ++i) huge[i] = {static_cast<float>(i) * 0.0001f, 1};
    Region(KIND_POLYLINE, 0x06, {many});
    CRgn& hugeRgn = Region(KIND_POLYLINE, 0x06, {huge});
    std::vector<std::vector<point_t>> elements(701, std::vector<point_t>{{0, 0}, {1, 1}});
    CRgn& wide = Region(KIND_POLYLINE, 0x06, elements);
    ASSERT_TRUE(RunMapChecks(m_map));
    EXPECT_EQ(Occurrences("There are region elements with more than 255 points (Pelcomp limitation)."), 1u);
    EXPECT_TRUE(LogHas(StrOffset(hugeRgn.Elements()[0].offset) +
                       "Region' element has 16385 point(s). This is Win9x limitation for rendering."));
    EXPECT_TRUE(LogHas(StrOffset(wide.fileOffset) + "RgnLimit=700 exceeded: region contains 701 elements."));
    EXPECT_EQ(m_map.maxPoints, 16385u);
}

TEST_F(MapChecks, LabelsArePlacedAndCheckedForSixBitCoding) {
    UseLevels(3);
    CRgn& road = Region(KIND_POLYLINE, 0x06, {{{0, 0}, {2, 0}}});
    road.label = "Main_Street";
    ASSERT_TRUE(RunMapChecks(m_map));
    EXPECT_TRUE(LogHas(StrOffset(road.fileOffset) + "Label contains symbols not allowed for 6-bit coding."));
    EXPECT_NE(road.flags & RGN_LABEL_PLACED, 0u);
    EXPECT_EQ(road.labelAnchor, (point_t{1, 0}));
}

// Per group of code pages, a label the page holds and one it does not; without CodePage=
// the 6-bit set decides as it always did, accents and all.
TEST_F(MapChecks, LabelsAreCheckedAgainstTheCodingTheHeaderNames) {
    struct Case {
        std::vector<std::string> header;
        const char* good;
        const char* bad;
        const char* warning;
    };
    const Case cases[] = {
        {{}, "MAIN STREET 12", "K\xf8" "benhavn", "Label contains symbols not allowed for 6-bit coding."},
        {{"LBLcoding=6", "CodePage=1252"}, "Main", "K\xf8" "benhavn", "Label contains symbols not allowed for 6-bit coding."},
        {{"CodePage=1252"}, "K\xf8" "benhavn", "a\x81", "Label contains symbols that code page 1252 cannot hold."},
        {{"CodePage=1251"}, "\xcc\xee\xf1\xea\xe2\xe0", "a\x98", "Label contains symbols that code page 1251 cannot hold."},
        {{"LBLcoding=9"}, "Under_score {x}", "a\x8d", "Label contains symbols that code page 1252 cannot hold."},
        {{"CodePage=932"}, "\x93\x8c\x8b\x9e", "\x93", "Label contains symbols that code page 932 cannot hold."},
        {{"CodePage=65001"}, "Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87", "Caf\xe9", "Label contains symbols that code page 65001 cannot hold."},
    };
    for (const Case& c : cases) {
        ErrorLog().ClearLog();
        m_map.Reset();
        m_map.levels = {24, 22, 20, 18};
        m_map.zooms = {0, 1, 2, 3};
        m_map.otherHeaderLines = c.header;
        UseLevels(3);
        CRgn& good = Region(KIND_POLYLINE, 0x06, {{{0, 0}, {2, 0}}});
        good.label = c.good;
        CRgn& bad = Region(KIND_POLYLINE, 0x06, {{{0, 0}, {2, 0}}});
        bad.label = c.bad;
        ASSERT_TRUE(RunMapChecks(m_map));
        EXPECT_EQ(ErrorLog().Text(), StrOffset(bad.fileOffset) + c.warning) << c.good;
        EXPECT_NE(bad.flags & RGN_LABEL_PLACED, 0u);
    }
}

TEST_F(MapChecks, AnUnknownCodePageIsNamedOnceAndReadAs1252) {
    m_map.otherHeaderLines = {"CodePage=1999"};
    UseLevels(3);
    for (int i = 0; i < 3; ++i) Region(KIND_POLYLINE, 0x06, {{{0, 0}, {2, 0}}}).label = "K\xf8" "benhavn";
    ASSERT_TRUE(RunMapChecks(m_map));
    EXPECT_EQ(ErrorLog().Text(), "WARNING: Code page '1999' is not known. Labels are read as code page 1252.");
}

// Regions merged from another Polish map keep that map's coding: Cyrillic from a 1251 map
// passes inside a 6-bit document; the document's own accented label still warns.
TEST_F(MapChecks, RegionsOfAnotherPolishMapAreCheckedInTheirOwnCoding) {
    UseLevels(3);
    CRgn& own = Region(KIND_POLYLINE, 0x06, {{{0, 0}, {2, 0}}});
    own.label = "K\xf8" "benhavn";
    CMap attached;
    attached.otherHeaderLines = {"CodePage=1251"};
    CMapFile& file = attached.NewFile("/maps/ru.mp", false);
    CRgn& foreign = attached.NewRegion(KIND_POLYLINE, 0x06);
    foreign.file = &file;
    foreign.fileOffset = 77;
    foreign.Elements().emplace_back().points = {{0, 0}, {2, 0}};
    foreign.label = "\xcc\xee\xf1\xea\xe2\xe0";
    m_map.Merge(attached);
    ASSERT_TRUE(file.labelCoding.has_value());
    EXPECT_EQ(*file.labelCoding, (SLabelCoding{ELabelCoding::EightBit, 1251}));
    ASSERT_TRUE(RunMapChecks(m_map));
    EXPECT_EQ(ErrorLog().Text(), StrOffset(own.fileOffset) + "Label contains symbols not allowed for 6-bit coding.");
}

TEST_F(MapChecks, PrecisionWarning) {
    UseLevels(3);
    // Seven digits are written back; only more are lost.
    m_map.precision = 7;
    ASSERT_TRUE(RunMapChecks(m_map));
    EXPECT_FALSE(LogHas("WARNING: Input file defines some or all points with excessive precision. Significant "
                        "digits will be truncated to 7."));
    m_map.precision = 8;
    ASSERT_TRUE(RunMapChecks(m_map));
    EXPECT_TRUE(LogHas("WARNING: Input file defines some or all points with excessive precision. Significant "
                       "digits will be truncated to 7."));
}

TEST_F(MapChecks, StopRequestEndsTheWalk) {
    UseLevels(3);
    StopRequestFlag() = true;
    EXPECT_FALSE(RunMapChecks(m_map));
}

TEST_F(MapChecks, WarningsOfMergedRegionsNameTheFileTheyCameFrom) {
    UseLevels(3);
    CMapFile& own = m_map.NewFile("/maps/town.txt", false);
    CMapFile& attached = m_map.NewFile("/maps/extra.txt", true);
    CRgn& a = Region(KIND_POLYLINE, 0x06, {{{0, 0}}});
    a.file = &own;
    CRgn& b = Region(KIND_POLYLINE, 0x06, {{{0, 0}}});
    b.file = &attached;
    ErrorLog().PushSourceFile("/maps/town.txt");
    ASSERT_TRUE(RunMapChecks(m_map));
    ErrorLog().PopSourceFile();
    // Each region logs two lines: the one-point element, then the empty region.
    ASSERT_EQ(Occurrences("Polyline element has just 1 point(s)."), 2u);
    EXPECT_EQ(ErrorLog().SourceFileOfLine(0), "/maps/town.txt");
    EXPECT_EQ(ErrorLog().SourceFileOfLine(2), "/maps/extra.txt");
    EXPECT_EQ(ErrorLog().SourceFileOfLine(3), "/maps/extra.txt");
}

namespace {

TEST_F(MapChecks, EndLevelFillsTheLevelsAboveTheElementButNotTheEmptyOne) {
    // Four levels, the last one empty: an element on level 0 with EndLevel=2 fills 0 to 2.
    CRgn& road = Region(KIND_POLYLINE, 0x1, {{{1, 1}, {2, 2}}});
    road.endLevel = 2;
    ASSERT_TRUE(RunMapChecks(m_map));
    EXPECT_FALSE(LogHas("is empty.")) << ErrorLog().Text();
    EXPECT_FALSE(LogHas("Zoom level 3 is not empty.")) << ErrorLog().Text();
    EXPECT_TRUE(road.IsOnLevel(road.Elements()[0], 2));
    EXPECT_FALSE(road.IsOnLevel(road.Elements()[0], 3));

    // Even an EndLevel beyond the map does not make the empty level used.
    ErrorLog().ClearLog();
    road.endLevel = 9;
    ASSERT_TRUE(RunMapChecks(m_map));
    EXPECT_FALSE(LogHas("Zoom level 3 is not empty.")) << ErrorLog().Text();

    ErrorLog().ClearLog();
    road.endLevel = 1;
    ASSERT_TRUE(RunMapChecks(m_map));
    EXPECT_TRUE(LogHas("WARNING: Level 2 is empty.")) << ErrorLog().Text();
}

TEST_F(MapChecks, PointsTheCompilersRejectAreReportedAtTheirOffset) {
    UseLevels(3);
    const CRgn& empty = Region(KIND_POI, 0x2f01, {{}});
    const CRgn& typeZero = Region(KIND_POINT, 0, {{{3, 4}}});
    const CRgn& line = Region(KIND_POLYLINE, 0, {{{3, 4}, {4, 5}}});
    ASSERT_TRUE(RunMapChecks(m_map));
    EXPECT_TRUE(LogHas(StrOffset(empty.fileOffset) + "Point has no coordinates. Map compilers will reject it."))
        << ErrorLog().Text();
    EXPECT_TRUE(LogHas(StrOffset(typeZero.fileOffset) + "Point has type 0. Map compilers will reject it."))
        << ErrorLog().Text();
    EXPECT_FALSE(LogHas(StrOffset(line.fileOffset))) << "type 0 is a valid line type";
    EXPECT_EQ(Occurrences("Map compilers will reject it."), 2u);
}

}  // namespace
