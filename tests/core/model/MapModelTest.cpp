#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/CMap.h"
#include "model/TypeCatalogue.h"

namespace {

CRgn& AddPolyline(CMap& map, std::vector<point_t> points, uint16_t type = 0x0001) {
    CRgn& rgn = map.NewRegion(KIND_POLYLINE, type);
    rgn.Elements().emplace_back();
    rgn.Elements().back().points = std::move(points);
    return rgn;
}

std::vector<const CRgn*> FileChain(const CMap& map) {
    std::vector<const CRgn*> chain;
    for (const CRgn* r = map.firstInFile; r != nullptr; r = r->nextInFile) chain.push_back(r);
    return chain;
}

}  // namespace

TEST(MapModel, NewMapHasTheDefaults) {
    CMap map;
    EXPECT_FALSE(map.noHeader);
    EXPECT_EQ(map.rgnLimit, 700u);
    EXPECT_EQ(map.precision, 5u);
    EXPECT_FLOAT_EQ(map.aspect, 1.0f);
    EXPECT_EQ(map.bounds, (rect_t{200, 200, -200, -200}));
    EXPECT_TRUE(map.levels.empty());
    EXPECT_TRUE(map.zooms.empty());
    EXPECT_EQ(map.firstInFile, nullptr);
}

TEST(MapModel, ResetEmptiesEverything) {
    CMap map;
    map.noHeader = true;
    map.rgnLimit = 1024;
    map.levels = {24, 22};
    map.zooms = {0, 1};
    map.otherHeaderLines = {"Name=x"};
    AddPolyline(map, {{1, 2}, {3, 4}});
    map.NewFile("a.txt", false);
    map.NewImage();
    map.bounds = {1, 2, 3, 4};
    map.maxPoints = 9;
    map.precision = 7;
    map.Reset();
    EXPECT_FALSE(map.noHeader);
    EXPECT_EQ(map.rgnLimit, 700u);
    EXPECT_TRUE(map.levels.empty() && map.zooms.empty() && map.otherHeaderLines.empty());
    EXPECT_EQ(map.RegionCount(), 0u);
    EXPECT_TRUE(map.files.empty() && map.images.empty());
    EXPECT_EQ(map.bounds, rect_t{});
    EXPECT_EQ(map.maxPoints, 0u);
    EXPECT_EQ(map.precision, 5u);
    EXPECT_EQ(map.firstInFile, nullptr);
    EXPECT_EQ(map.lastInFile, nullptr);
}

TEST(MapModel, UnknownCodesResolveToTheUnknownEntryButKeepTheirKind) {
    CMap map;
    CRgn& known = map.NewRegion(KIND_POLYGON, 0x3c);
    CRgn& unknown = map.NewRegion(KIND_POLYGON, 0x7777);
    EXPECT_STREQ(known.type->name, "Lake");
    EXPECT_EQ(unknown.type, UnknownTypeDesc());
    EXPECT_TRUE(unknown.IsPolygon());
    EXPECT_EQ(unknown.EffectiveTypeCode(), 0x7777);
}

TEST(MapModel, SwapExchangesEveryFieldAndKeepsRegionsAlive) {
    CMap a;
    CMap b;
    CRgn& rgn = AddPolyline(a, {{1, 1}, {2, 2}});
    a.levels = {24};
    a.zooms = {0};
    b.noHeader = true;
    a.Swap(b);
    EXPECT_EQ(a.RegionCount(), 0u);
    EXPECT_TRUE(a.noHeader);
    ASSERT_EQ(b.RegionCount(), 1u);
    EXPECT_EQ(b.rgns[KIND_POLYLINE].First(), &rgn);
    EXPECT_EQ(b.firstInFile, &rgn);
    EXPECT_EQ(b.levels, std::vector<int32_t>{24});
}

TEST(MapModel, MergeTakesTheHeaderOnlyWhenThisMapHasNone) {
    struct Case {
        bool thisNoHeader;
        bool otherNoHeader;
        std::vector<int32_t> expectedLevels;
        bool expectedNoHeader;
    };
    const Case cases[] = {
        {false, true, {24}, false},   // a track merged into a map keeps the map's header
        {true, false, {18}, false},   // a map merged into a track takes the map's header
        {false, false, {24}, false},  // the first map's header wins
        {true, true, {24}, true},
    };
    for (const Case& c : cases) {
        CMap a;
        CMap b;
        a.noHeader = c.thisNoHeader;
        a.levels = {24};
        a.zooms = {0};
        a.rgnLimit = 700;
        b.noHeader = c.otherNoHeader;
        b.levels = {18};
        b.zooms = {2};
        b.rgnLimit = 1000;
        b.otherHeaderLines = {"Name=b"};
        a.Merge(b);
        EXPECT_EQ(a.levels, c.expectedLevels) << c.thisNoHeader << c.otherNoHeader;
        EXPECT_EQ(a.noHeader, c.expectedNoHeader);
        if (c.thisNoHeader && !c.otherNoHeader) {
            EXPECT_EQ(a.rgnLimit, 1000u);
            EXPECT_EQ(a.otherHeaderLines, std::vector<std::string>{"Name=b"});
        }
    }
}

TEST(MapModel, MergeKeepsFileOrderCountsAndBounds) {
    CMap a;
    CMap b;
    CRgn& a1 = AddPolyline(a, {{0, 0}, {1, 1}});
    a.rgns[KIND_POLYLINE].AddDeleted(1);
    a.bounds = {0, 0, 1, 1};
    CRgn& b1 = b.NewRegion(KIND_POI, 0x2f01);
    CRgn& b2 = AddPolyline(b, {{5, 5}, {6, 6}});
    b.bounds = {5, 5, 6, 6};
    b.maxPoints = 2;
    b.precision = 6;
    a.Merge(b);
    EXPECT_EQ(FileChain(a), (std::vector<const CRgn*>{&a1, &b1, &b2}));
    EXPECT_EQ(a.lastInFile, &b2);
    EXPECT_EQ(a.rgns[KIND_POLYLINE].Count(), 2u);
    EXPECT_EQ(a.rgns[KIND_POLYLINE].DeletedCount(), 1u);
    EXPECT_EQ(a.rgns[KIND_POI].Count(), 1u);
    EXPECT_EQ(b.RegionCount(), 0u);
    EXPECT_EQ(b.firstInFile, nullptr);
    EXPECT_EQ(a.bounds, (rect_t{0, 0, 6, 6}));
    EXPECT_EQ(a.precision, 6u);
    EXPECT_FLOAT_EQ(a.aspect, static_cast<float>(std::cos(3.0 * M_PI / 180.0)));
}

TEST(MapModel, MergeIntoAnEmptyMapMakesTheOtherChainTheWholeChain) {
    CMap a;
    CMap b;
    CRgn& b1 = AddPolyline(b, {{0, 0}, {1, 1}});
    a.Merge(b);
    EXPECT_EQ(FileChain(a), std::vector<const CRgn*>{&b1});
    // A later merge of a map without regions keeps the chain's end.
    CMap imageOnly;
    imageOnly.NewImage();
    a.Merge(imageOnly);
    EXPECT_EQ(a.lastInFile, &b1);
    CRgn& more = a.NewRegion(KIND_POI, 1);
    EXPECT_EQ(FileChain(a), (std::vector<const CRgn*>{&b1, &more}));
}

TEST(MapModel, MergeCopiesOnlyAvailableImagesIntoAMapThatHasSome) {
    CMap a;
    CMap b;
    a.NewImage().path = "a.png";
    b.NewImage().path = "b1.png";
    b.NewImage().removed = true;
    b.NewImage().unavailable = true;
    a.Merge(b);
    ASSERT_EQ(a.images.size(), 2u);
    EXPECT_EQ(a.images[1]->path, "b1.png");
}

TEST(MapModel, RegionOfARemovedFileCountsAsDeleted) {
    CMap map;
    CMapFile& file = map.NewFile("track.plt", true);
    CRgn& rgn = AddPolyline(map, {{0, 0}, {1, 1}});
    rgn.file = &file;
    EXPECT_FALSE(rgn.IsDeleted());
    file.removed = true;
    EXPECT_TRUE(rgn.IsDeleted());
    EXPECT_EQ(rgn.flags & RGN_DELETED, 0u);
}

TEST(MapModel, RegionPointersSurviveManyAllocations) {
    CMap map;
    CRgn& first = map.NewRegion(KIND_POI, 1);
    first.label = "first";
    for (int i = 0; i < 100000; ++i) map.NewRegion(KIND_POI, 1);
    EXPECT_EQ(map.firstInFile, &first);
    EXPECT_EQ(first.label, "first");
}

TEST(ElementGeometry, SizeAndAreaOfSmallRings) {
    // A unit square at the equator: perimeter 4, area 1.
    const std::vector<point_t> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_FLOAT_EQ(ElementSize(square), 2.0f);  // sqrt(Sx + Sy) = sqrt(2 + 2)
    EXPECT_FLOAT_EQ(RingArea(square), 1.0f);
    // At latitude 60 the longitude differences are halved: sqrt(0.25 * 2 + 2).
    const std::vector<point_t> high{{0, 60}, {1, 60}, {1, 61}, {0, 61}};
    EXPECT_NEAR(ElementSize(high), std::sqrt(0.25 * 2 + 2), 1e-5);
    // A triangle with area 6 in either orientation.
    EXPECT_FLOAT_EQ(RingArea(std::vector<point_t>{{0, 0}, {4, 0}, {0, 3}}), 6.0f);
    EXPECT_FLOAT_EQ(RingArea(std::vector<point_t>{{0, 0}, {0, 3}, {4, 0}}), 6.0f);
    // Degenerate cases.
    EXPECT_EQ(ElementSize(std::vector<point_t>{{1, 1}}), 0.0f);
    EXPECT_EQ(RingArea(std::vector<point_t>{{0, 0}, {1, 1}}), 0.0f);
    // Two points: the closing pair counts too, so the segment is walked twice.
    EXPECT_FLOAT_EQ(ElementSize(std::vector<point_t>{{0, 0}, {0, 3}}), std::sqrt(18.0f));
}

TEST(ElementGeometry, ExtentIsTheSquaredDiameterFromTheFarthestPoint) {
    CMap map;
    CRgn& rgn = AddPolyline(map, {{0, 0}, {3, 0}, {3, 4}});
    // P0 = (0,0); farthest is (3,4) at 25; from there the farthest is (0,0) at 25.
    EXPECT_FLOAT_EQ(RegionExtent(rgn), 25.0f);
    rgn.Elements().front().removed = true;
    EXPECT_EQ(RegionExtent(rgn), 0.0f);
    CRgn& single = AddPolyline(map, {{1, 1}, {1, 1}});
    EXPECT_EQ(RegionExtent(single), 0.0f);
}

TEST(PointInRing, VerticesEdgesAndTheRay) {
    const std::vector<point_t> square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    // A diamond whose left and right vertices lie on the ray y = 2.
    const std::vector<point_t> diamond{{2, 0}, {4, 2}, {2, 4}, {0, 2}};
    // A ring with a horizontal run on y = 2 that the ring crosses (an S bend) ...
    const std::vector<point_t> step{{0, 0}, {6, 0}, {6, 2}, {4, 2}, {3, 2}, {3, 4}, {0, 4}};
    // ... and a spike that touches y = 2 from below and turns back.
    const std::vector<point_t> spike{{0, 0}, {8, 0}, {8, 4}, {6, 4}, {5, 2}, {4, 4}, {0, 4}};
    struct Case {
        const std::vector<point_t>* ring;
        point_t p;
        int expected;
    };
    const Case cases[] = {
        {&square, {2, 2}, 1},   {&square, {5, 2}, -1},  {&square, {0, 0}, 0},   {&square, {2, 0}, 0},
        {&square, {4, 2}, 0},   {&square, {2, 4}, 0},   {&square, {-1, 0}, -1}, {&square, {-1, 4}, -1},
        {&diamond, {2, 2}, 1},  {&diamond, {-1, 2}, -1}, {&diamond, {5, 2}, -1}, {&diamond, {0, 2}, 0},
        {&step, {1, 2}, 1},     {&step, {3.5f, 2}, 0},  {&step, {5, 1}, 1},     {&step, {5, 3}, -1},
        {&step, {-1, 2}, -1},   {&spike, {1, 2}, 1},    {&spike, {-1, 2}, -1},  {&spike, {5, 2}, 0},
        {&spike, {5, 3}, -1},   {&spike, {7, 2}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointInRing(c.p, *c.ring), c.expected) << c.p.x << "," << c.p.y;
}
