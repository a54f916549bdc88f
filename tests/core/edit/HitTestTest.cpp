#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/edit/EditTestSupport.h"
#include "edit/HitTest.h"
#include "model/CMap.h"
#include "platform/JobFlags.h"
#include "view/CMapView.h"

namespace {

// Hit tests on small maps, at "20 km" (500 metres a pixel) unless a test says otherwise.
class HitTesting : public ::testing::Test {
public:
    HitTesting() { view.SetClientSize(800, 600); }
    ~HitTesting() override { StopRequestFlag() = false; }

    // Fixes the aspect from the bounds of what has been built, as after a load.
    void Loaded() {
        map.UpdateAspect();
        view.Recompute();
    }
    // One pixel in degrees of latitude, and of longitude on the map's middle latitude.
    float PixelY() const { return 1 / view.PixelsPerDegreeY(); }
    float PixelX() const { return 1 / view.PixelsPerDegreeX(); }
    CHitItem At(point_t p) { return HitTest(map, p, SHitParams::Of(view)); }
    CHitItem Item(CRgn& rgn, int element, int origin) {
        return {&map.rgns[rgn.kind], &rgn, element, origin, nullptr};
    }

    CMap map;
    CMapBuilder build{map};
    CMapView view{map};
};

}  // namespace

TEST_F(HitTesting, AVertexSharedByAPolygonAndAPolylineSelectsThePolyline) {
    CRgn& area = build.Polygon({{{10, 10}, {11, 10}, {11, 11}, {10, 11}}});
    CRgn& road = build.Polyline({{11, 11}, {12, 12}});
    Loaded();
    EXPECT_EQ(At({11, 11}), Item(road, 0, -1));
    EXPECT_EQ(At({10.5f, 10.5f}), Item(area, 0, -1));
}

TEST_F(HitTesting, AClickInAHoleNamesTheHole) {
    CRgn& area = build.Polygon({{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {3, 1}, {3, 3}, {1, 3}}});
    Loaded();
    ASSERT_TRUE(area.Elements()[1].hole);
    EXPECT_EQ(At({2, 2}), Item(area, 1, -1));
    EXPECT_EQ(At({0.5f, 2}), Item(area, 0, -1));
    // On the boundary counts as inside.
    EXPECT_EQ(At({4, 2}), Item(area, 0, -1));
}

TEST_F(HitTesting, AHorizontalRoadIsNotHitBesideItsZeroHeightBounds) {
    CRgn& road = build.Polyline({{20, 50}, {20.5f, 50}});
    Loaded();
    EXPECT_EQ(At({20.25f, 50}), Item(road, 0, -1));
    EXPECT_TRUE(At({20.25f, 50 + 3 * PixelY()}).IsEmpty());
    EXPECT_TRUE(At({20.25f, 50 - 3 * PixelY()}).IsEmpty());
}

TEST_F(HitTesting, APointOfInterestIsReachedWithinFourPixelsAtTheEquatorAndEightAtSixty) {
    struct SCase {
        float latitude;
        // Pixels on screen that still hit and that no longer hit, across and along.
        float hitY, missY, hitX, missX;
    };
    // The point test scales longitude by the cosine of latitude, so at 60 degrees it would
    // reach 8 pixels both ways; but the search box around the click is the tolerance in
    // plain degrees, which across longitude is 4 pixels whatever the latitude.
    for (const SCase& c : {SCase{0, 4, 5, 4, 5}, SCase{60, 7.75f, 8.25f, 4, 4.25f}}) {
        SCOPED_TRACE(c.latitude);
        CMap local;
        CRgn& poi = CMapBuilder(local).Poi({0, c.latitude});
        local.UpdateAspect();
        CMapView v(local);
        v.SetClientSize(800, 600);
        const SHitParams params = SHitParams::Of(v);
        // Offsets computed as the tolerance is, so that 4 pixels at the equator is exact.
        const auto dx = [&](float pixels) { return pixels / v.PixelsPerDegreeX(); };
        const auto dy = [&](float pixels) { return pixels / v.PixelsPerDegreeY(); };
        const CHitItem hit{&local.rgns[KIND_POI], &poi, -1, 0, nullptr};
        for (const float sign : {-1.0f, 1.0f}) {
            // Both directions at once: the reach is a rectangle, not a circle.
            EXPECT_EQ(HitTest(local, {sign * dx(c.hitX), c.latitude + sign * dy(c.hitY)}, params), hit);
            EXPECT_TRUE(HitTest(local, {sign * dx(c.missX), c.latitude}, params).IsEmpty());
            EXPECT_TRUE(HitTest(local, {0, c.latitude + sign * dy(c.missY)}, params).IsEmpty());
        }
    }
}

TEST_F(HitTesting, ImagesCountOnlyWhereNoRegionIsHit) {
    CRasterImage& below = build.Image({0, 0, 10, 10}, "below.png");
    CRasterImage& above = build.Image({5, 5, 10, 10}, "above.png");
    CRgn& area = build.Polygon({{{1, 1}, {2, 1}, {2, 2}, {1, 2}}});
    Loaded();
    EXPECT_EQ(At({1.5f, 1.5f}), Item(area, 0, -1));
    EXPECT_EQ(At({3, 3}).image, &below);
    EXPECT_EQ(At({6, 6}).image, &above);  // the last image wins
    EXPECT_FALSE(At({6, 6}).HasRegion());
    above.removed = true;
    EXPECT_EQ(At({6, 6}).image, &below);
    below.unavailable = true;
    EXPECT_TRUE(At({6, 6}).IsEmpty());
}

TEST_F(HitTesting, TheLastHitInSearchOrderWins) {
    // Everything at one spot: a polygon, two polylines, a point and a POI.
    CRgn& area = build.Polygon({{{0, 0}, {2, 0}, {2, 2}, {0, 2}}});
    CRgn& first = build.Polyline({{0, 1}, {2, 1}});
    CRgn& second = build.Polyline({{1, 0}, {1, 2}});
    CRgn& town = build.Region(KIND_POINT, 0x0100, {}, {{1, 1}});
    CRgn& petrol = build.Poi({1, 1});
    Loaded();
    EXPECT_EQ(At({1, 1}), Item(petrol, -1, 0));
    petrol.flags |= RGN_DELETED;
    EXPECT_EQ(At({1, 1}), Item(town, -1, 0));
    town.Origins()[0].removed = true;
    EXPECT_EQ(At({1, 1}), Item(second, 0, -1));
    second.Elements()[0].removed = true;
    EXPECT_EQ(At({1, 1}), Item(first, 0, -1));
    first.file = &map.NewFile("gone.txt", true);
    first.file->removed = true;
    EXPECT_EQ(At({1, 1}), Item(area, 0, -1));
}

TEST_F(HitTesting, WithinARegionAnElementBeatsAnOriginAndTheLaterElementWins) {
    CRgn& road = build.Region(KIND_POLYLINE, 0x01, {{{0, 1}, {2, 1}}, {{1, 0}, {1, 2}}}, {{1, 1}});
    Loaded();
    EXPECT_EQ(At({1, 1}), Item(road, 1, -1));
    road.Elements()[1].removed = true;
    EXPECT_EQ(At({1, 1}), Item(road, 0, -1));
    road.Elements()[0].removed = true;
    EXPECT_EQ(At({1, 1}), Item(road, -1, 0));
}

TEST_F(HitTesting, SegmentsReachBeyondTheirEndsOnlyInsideTheElementBounds) {
    CRgn& road = build.Polyline({{0, 0}, {1, 1}});
    CRgn& dot = build.Polyline({{5, 5}});
    Loaded();
    // Just past the end point the element's own bounds no longer hold the click.
    EXPECT_TRUE(At({1 + PixelX(), 1 + PixelY()}).IsEmpty());
    EXPECT_EQ(At({0.5f, 0.5f + 2 * PixelY()}), Item(road, 0, -1));
    EXPECT_TRUE(At({0.5f, 0.5f + 6 * PixelY()}).IsEmpty());
    EXPECT_TRUE(At({5, 5}).IsEmpty());  // a single point is no line
    (void)dot;
}

TEST_F(HitTesting, OnlyPolylinesAndPolygonsAreHitByTheirElements) {
    // A POI given as data, and a polygon of a code the catalogue lacks.
    build.Region(KIND_POI, 0x2f01, {{{0, 0}, {1, 0}, {1, 1}}});
    CRgn& unknown = build.Region(KIND_POLYGON, 0x7777, {{{3, 3}, {4, 3}, {4, 4}}});
    Loaded();
    EXPECT_TRUE(At({0.9f, 0.1f}).IsEmpty());
    EXPECT_EQ(At({3.9f, 3.1f}), Item(unknown, 0, -1));
}

TEST_F(HitTesting, HiddenLevelsAreNotHitButTracksShowOnEveryLevel) {
    map.levels = {24, 22, 20};
    map.zooms = {0, 1, 2};
    CRgn& road = build.Polyline({{0, 0}, {1, 0}});
    road.Elements()[0].level = 1;
    CRgn& track = build.Track({{0, 1}, {1, 1}}, "walk.plt");
    track.Elements()[0].level = 2;
    Loaded();
    view.ZoomAtCenter(20);  // level 0 only
    EXPECT_TRUE(At({0.5f, 0}).IsEmpty());
    EXPECT_EQ(At({0.5f, 1}), Item(track, 0, -1));
    view.SelectLevel(1);
    EXPECT_EQ(At({0.5f, 0}), Item(road, 0, -1));
}

TEST_F(HitTesting, AnElementIsHitOnEveryLevelUpToItsEndLevel) {
    map.levels = {24, 22, 20, 18};
    map.zooms = {0, 1, 2, 3};
    CRgn& road = build.Polyline({{0, 0}, {1, 0}});
    road.endLevel = 2;
    Loaded();
    for (const int level : {0, 1, 2}) {
        view.SelectLevel(level);
        EXPECT_EQ(At({0.5f, 0}), Item(road, 0, -1)) << level;
    }
    view.SelectLevel(3);
    EXPECT_TRUE(At({0.5f, 0}).IsEmpty());
}

TEST_F(HitTesting, AnElementLiftedByEndLevelGivesWayToTheRoadsOwnElementAbove) {
    map.levels = {24, 22, 20};
    map.zooms = {0, 1, 2};
    CRgn& road = build.Polyline({{0, 0}, {1, 0}});
    CRgnElement upper;
    upper.points = std::vector<point_t>{{0, 1}, {1, 1}};
    upper.level = 1;
    road.Elements().push_back(std::move(upper));
    rect_t bounds = road.Elements()[0].Bounds();
    bounds.Extend(road.Elements()[1].Bounds());
    road.SetBounds(bounds);
    road.endLevel = 1;
    Loaded();
    view.SelectLevel(1);
    EXPECT_TRUE(At({0.5f, 0}).IsEmpty());
    EXPECT_EQ(At({0.5f, 1}), Item(road, 1, -1));
    road.Elements()[1].removed = true;  // as an edit leaves it until undone
    EXPECT_EQ(At({0.5f, 0}), Item(road, 0, -1));
}

TEST_F(HitTesting, AStopRequestReturnsWhatWasFound) {
    CRasterImage& image = build.Image({0, 0, 10, 10}, "scan.png");
    build.Polygon({{{1, 1}, {2, 1}, {2, 2}, {1, 2}}});
    Loaded();
    StopRequestFlag() = true;
    const CHitItem hit = At({1.5f, 1.5f});
    EXPECT_EQ(hit.image, &image);
    EXPECT_FALSE(hit.HasRegion());
}

TEST_F(HitTesting, WindowPositionsGoThroughTheViewsScroll) {
    CRgn& petrol = build.Poi({20.5f, 50.5f});
    build.Poi({20, 50});
    build.Poi({21, 51});
    Loaded();
    const int sx = view.ToScreenX(20.5f);
    const int sy = view.ToScreenY(50.5f);
    const point_t p = HitPoint(view, sx, sy);
    EXPECT_NEAR(p.x, 20.5f, PixelX());
    EXPECT_NEAR(p.y, 50.5f, PixelY());
    EXPECT_EQ(At(p), Item(petrol, -1, 0));
    EXPECT_TRUE(At(HitPoint(view, sx + 10, sy)).IsEmpty());
}
