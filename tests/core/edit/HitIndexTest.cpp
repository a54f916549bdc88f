#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "core/edit/EditTestSupport.h"
#include "edit/CHitIndex.h"
#include "edit/CHitTester.h"
#include "edit/CSelection.h"
#include "edit/CUndoStack.h"
#include "edit/HitTest.h"
#include "edit/actions/point/CMovePointAction.h"
#include "edit/actions/region/CDeleteRgnAction.h"
#include "model/CMap.h"
#include "platform/JobFlags.h"
#include "view/CMapView.h"

namespace {

// A crowded map: many overlapping objects of every kind in a small area, on three
// levels, some deleted, some with removed parts, tracks, images, a few regions that
// cover everything, and some without any points.
void Crowd(CMap& map, unsigned seed) {
    map.levels = {24, 22, 20, 18};
    map.zooms = {0, 1, 2, 3};
    CMapBuilder build(map);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> where(0, 1), step(-0.02f, 0.02f);
    const auto near = [&](point_t p) { return point_t{p.x + step(random), p.y + step(random)}; };
    build.Image({0.2f, 0.2f, 0.6f, 0.7f}, "a.png");
    build.Image({0.5f, 0.1f, 0.9f, 0.4f}, "b.png");
    for (int i = 0; i < 3000; ++i) {
        const unsigned roll = random() % 100;
        point_t p{where(random), where(random)};
        CRgn* rgn;
        if (roll < 2) {  // wide areas over most of the map
            rgn = &build.Polygon({{{-0.1f, -0.1f}, {1.1f, 0}, {1, 1.1f}, {0, 1}}});
        } else if (roll < 25) {
            std::vector<std::vector<point_t>> rings(1 + random() % 2);
            for (auto& ring : rings) {
                ring = {p, near(p), near(p), near(p)};
                p = near(p);
            }
            rgn = &build.Region(KIND_POLYGON, random() % 2 ? 0x3c : 0x7777, rings);
        } else if (roll < 55) {
            std::vector<point_t> line{p};
            for (int k = 0; k < 5; ++k) line.push_back(near(line.back()));
            rgn = roll < 30 ? &build.Track(line, "t.plt") : &build.Polyline(line);
            if (roll % 7 == 0) rgn->Origins().push_back({near(p), 0, 0, 0, false});
        } else if (roll < 65) {
            rgn = &build.Region(KIND_POINT, 0x0100, {}, {p, near(p)});
        } else if (roll < 97) {
            rgn = &build.Poi(p);
        } else {
            rgn = &build.Region(KIND_POLYLINE, 0x01, {});  // no points at all
        }
        for (CRgnElement& e : rgn->Elements()) {
            e.level = random() % 3;
            e.removed = random() % 10 == 0;
        }
        for (CRgnOrigin& o : rgn->Origins()) {
            o.level = random() % 3;
            o.removed = random() % 10 == 0;
        }
        if (random() % 15 == 0) rgn->flags |= RGN_DELETED;
    }
    map.UpdateAspect();
}

std::vector<point_t> Clicks(const CMap& map, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> where(-0.05f, 1.05f);
    std::vector<point_t> clicks;
    for (int i = 0; i < 1500; ++i) clicks.push_back({where(random), where(random)});
    // And right on vertices and origins, where objects pile up.
    map.rgns[KIND_POLYLINE].ForEach([&](const CRgn& r) {
        if (!r.Elements().empty() && !r.Elements()[0].points.empty() && random() % 4 == 0)
            clicks.push_back(r.Elements()[0].points.back());
    });
    map.rgns[KIND_POI].ForEach([&](const CRgn& r) {
        if (random() % 4 == 0) clicks.push_back(r.Origins()[0].point);
    });
    return clicks;
}

SHitParams Params(const CMap& map, float scale, int selectedLevel = -1) {
    SHitParams params;
    params.tolerance = 4 / (CMapView::PixelsPerDegreeYAt(scale) * map.aspect);
    params.zooms = map.zooms;
    params.selectedLevel = selectedLevel;
    params.scale = scale;
    return params;
}

}  // namespace

TEST(HitIndex, GivesExactlyTheFullSearchsResult) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        CMap map;
        Crowd(map, seed);
        CHitIndex index;
        index.Build(map);
        // From close up, where the reach is small, to far out, where it spans many cells.
        for (const float scale : {5.0f, 30.0f, 100.0f, 2000.0f}) {
            const SHitParams params = Params(map, scale, scale == 100.0f ? 1 : -1);
            int regionHits = 0;
            for (const point_t& p : Clicks(map, seed)) {
                const CHitItem expected = HitTest(map, p, params);
                ASSERT_EQ(index.HitTest(map, p, params), expected) << seed << " " << scale << " " << p.x << "," << p.y;
                regionHits += expected.HasRegion() ? 1 : 0;
            }
            // The comparison means something only if many clicks hit.
            EXPECT_GT(regionHits, 300) << scale;
        }
    }
}

TEST(HitIndex, RegionsNearABoxAreEveryRegionWhoseBoundsMeetIt) {
    CMap map;
    Crowd(map, 4);
    CHitIndex index;
    index.Build(map);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> where(-0.05f, 1.05f), size(0, 0.05f);
    std::vector<CRgn*> near;
    for (int i = 0; i < 300; ++i) {
        const float x = where(random), y = where(random);
        rect_t box;
        box.x0 = x;
        box.y0 = y;
        box.x1 = x + size(random);
        box.y1 = y + size(random);
        index.RegionsNear(box, near);
        for (const CRgnList& list : map.rgns)
            list.ForEach([&](CRgn& r) {
                const bool meets = !r.Bounds().IsEmpty() && r.Bounds().x1 >= box.x0 && r.Bounds().x0 <= box.x1 &&
                                   r.Bounds().y1 >= box.y0 && r.Bounds().y0 <= box.y1;
                if (meets) {
                    EXPECT_EQ(std::count(near.begin(), near.end(), &r), 1) << i;
                }
            });
        std::vector<CRgn*> sorted = near;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());  // each once
    }
}

TEST(HitIndex, EmptyAndDegenerateMaps) {
    CMap map;
    CHitIndex index;
    index.Build(map);
    EXPECT_TRUE(index.HitTest(map, {0, 0}, Params(map, 500)).IsEmpty());

    // Everything on one point, and everything on one line of latitude.
    CMapBuilder build(map);
    CRgn& a = build.Poi({5, 5});
    CRgn& b = build.Poi({5, 5});
    index.Build(map);
    EXPECT_EQ(index.HitTest(map, {5, 5}, Params(map, 500)).region, &b);
    for (int i = 0; i < 50; ++i) build.Poi({5 + 0.1f * static_cast<float>(i), 5});
    index.Build(map);
    for (const point_t& p : {point_t{5, 5}, point_t{6, 5}, point_t{7.2f, 5}, point_t{9, 5}})
        EXPECT_EQ(index.HitTest(map, p, Params(map, 500)), HitTest(map, p, Params(map, 500)));
    (void)a;
}

TEST(HitIndex, FindsARegionWhoseBoundsNoFloatHoldsAtTheEdgeOfTheSearch) {
    // The index keeps each region's bounds as floats, rounded outwards; a click with no
    // reach right on a point whose coordinates a float rounds either way must still find it.
    CMap map;
    CMapBuilder build(map);
    std::vector<point_t> points;
    for (const double x : {20.1, 20.2, 20.3, 20.7})
        for (const double y : {50.1, 50.3, 50.6, 50.9}) points.push_back({x, y});
    int roundedUp = 0;
    for (const point_t& p : points) {
        build.Poi(p);
        roundedUp += static_cast<float>(p.x) > p.x ? 1 : 0;
    }
    ASSERT_GT(roundedUp, 0);
    ASSERT_LT(roundedUp, static_cast<int>(points.size()));
    CHitIndex index;
    index.Build(map);
    SHitParams params = Params(map, 500);
    params.tolerance = 0;
    for (const point_t& p : points) {
        const CHitItem expected = HitTest(map, p, params);
        ASSERT_TRUE(expected.HasRegion()) << p.x << "," << p.y;
        EXPECT_EQ(index.HitTest(map, p, params), expected) << p.x << "," << p.y;
    }
}

// The program's hit tester keeps its index in step with the document.
class HitTester : public ::testing::Test {
public:
    HitTester() {
        Crowd(map, 9);
        view.SetClientSize(800, 600);
    }
    ~HitTester() override { BusyFlag() = false; }
    CHitItem Full(point_t p) { return HitTest(map, p, SHitParams::Of(view)); }

    CScriptedPrompts prompts;
    CMap map;
    CMapView view{map};
    CSelection selection;
    CUndoStack history{selection};
    CHitTester tester{map, history};
};

TEST_F(HitTester, FollowsEditsUndoAndANewDocument) {
    view.ZoomAtCenter(5);
    const SHitParams params = SHitParams::Of(view);
    CRgn* road = map.rgns[KIND_POLYLINE].First();
    while (road->IsDeleted() || road->Elements().empty() || road->Elements()[0].removed || road->Elements()[0].level != 0 ||
           (road->flags & RGN_ATTACHED) != 0)
        road = road->nextInKind;
    const point_t far{3, 3};  // outside everything indexed so far
    EXPECT_TRUE(tester.HitTest(far, params).IsEmpty());

    history.Perform(std::make_unique<CMovePointAction>(map, *road, 0, 0, far));
    EXPECT_EQ(tester.HitTest(far, params), Full(far));
    EXPECT_EQ(tester.HitTest(far, params).region, road);
    history.UndoLast();
    EXPECT_TRUE(tester.HitTest(far, params).IsEmpty());
    history.RedoLast();
    EXPECT_EQ(tester.HitTest(far, params).region, road);

    // A deletion leaves the index as it is, and the hit goes all the same.
    history.Perform(std::make_unique<CDeleteRgnAction>(map.rgns[KIND_POLYLINE], *road));
    EXPECT_TRUE(tester.HitTest(far, params).IsEmpty());

    // A document swapped in by a load.
    CMap loaded;
    CRgn& poi = CMapBuilder(loaded).Poi(far);
    map.Swap(loaded);
    EXPECT_EQ(tester.HitTest(far, params).region, &poi);
}

TEST_F(HitTester, WindowClicksFindNothingWhileAJobRuns) {
    view.ZoomToFullMap();
    const CRgn* poi = map.rgns[KIND_POI].Last();
    const int x = view.ToScreenX(poi->Origins()[0].point.x);
    const int y = view.ToScreenY(poi->Origins()[0].point.y);
    const CHitItem hit = tester.HitTestAt(view, x, y);
    EXPECT_EQ(hit, Full(HitPoint(view, x, y)));
    EXPECT_FALSE(hit.IsEmpty());
    BusyFlag() = true;
    EXPECT_TRUE(tester.HitTestAt(view, x, y).IsEmpty());
}
