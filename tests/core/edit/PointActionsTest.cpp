#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/edit/EditFixture.h"
#include "edit/PointPopupRules.h"
#include "edit/actions/point/CAddPointAction.h"
#include "edit/actions/point/CDeletePointAction.h"
#include "edit/actions/point/CMovePointAction.h"

using PointActions = EditFixture;

TEST_F(PointActions, PopupRulesKeepTwoPointsOfALineAndThreeOfARing) {
    struct SCase {
        const char* what;
        uint16_t kind;
        uint16_t type;
        size_t points;
        bool canDelete;
        std::vector<bool> canAddAfter;  // per point
    };
    const SCase cases[] = {
        {"2-point polyline", KIND_POLYLINE, 0x01, 2, false, {true, false}},
        {"3-point polyline", KIND_POLYLINE, 0x01, 3, true, {true, true, false}},
        {"triangle", KIND_POLYGON, 0x3c, 3, false, {true, true, true}},
        {"quadrilateral", KIND_POLYGON, 0x3c, 4, true, {true, true, true, true}},
        {"point object given as data", KIND_POINT, 0x0100, 3, true, {true, true, false}},
        // The catalogue decides the kind; an unknown polygon code still counts as a polygon.
        {"unknown polygon", KIND_POLYGON, 0x7777, 3, false, {true, true, true}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<point_t> points;
        for (size_t i = 0; i < c.points; ++i) points.push_back({static_cast<float>(i), static_cast<float>(i * i)});
        const CRgn& rgn = build.Region(c.kind, c.type, {points});
        EXPECT_EQ(CanDeletePoint(rgn, rgn.Elements()[0]), c.canDelete);
        for (size_t i = 0; i < c.points; ++i) EXPECT_EQ(CanAddPointAfter(rgn, rgn.Elements()[0], i), c.canAddAfter[i]) << i;
    }
}

TEST_F(PointActions, AddingInsertsTheMidpointAndAfterARingsLastPointClosesIt) {
    CRgn& line = build.Polyline({{10, 40}, {12, 44}});
    history.Perform(std::make_unique<CAddPointAction>(map, line, 0, 0));
    EXPECT_EQ(line.Elements()[0].points, (std::vector<point_t>{{10, 40}, {11, 42}, {12, 44}}));

    CRgn& triangle = build.Polygon({{{0, 0}, {4, 0}, {4, 2}}});
    history.Perform(std::make_unique<CAddPointAction>(map, triangle, 0, 2));
    EXPECT_EQ(triangle.Elements()[0].points, (std::vector<point_t>{{0, 0}, {4, 0}, {4, 2}, {2, 1}}));
    history.UndoLast();
    EXPECT_EQ(triangle.Elements()[0].points, (std::vector<point_t>{{0, 0}, {4, 0}, {4, 2}}));
}

TEST_F(PointActions, ALineGrownPastTwoPointsKeepsBoundsOfEveryPointThroughUndoAndRedo) {
    // Two points give their own bounds; a third moves the list out of its place, where
    // the bounds are kept and must be set by the edit.
    CRgn& line = build.Polyline({{10, 40}, {12, 44}});
    const auto covers = [&](const char* step) {
        SCOPED_TRACE(step);
        const rect_t b = line.Elements()[0].Bounds();
        rect_t exact;
        for (const point_t& p : line.Elements()[0].points) exact.Extend(p);
        EXPECT_LE(b.x0, exact.x0);
        EXPECT_LE(b.y0, exact.y0);
        EXPECT_GE(b.x1, exact.x1);
        EXPECT_GE(b.y1, exact.y1);
        EXPECT_LE(line.Bounds().x0, b.x0);
        EXPECT_GE(line.Bounds().y1, b.y1);
    };
    EXPECT_EQ(line.Elements()[0].Bounds(), (rect_t{10, 40, 12, 44}));
    history.Perform(std::make_unique<CAddPointAction>(map, line, 0, 0));
    ASSERT_EQ(line.Elements()[0].points.size(), 3u);
    EXPECT_EQ(line.Elements()[0].Bounds(), (rect_t{10, 40, 12, 44}));
    history.Perform(std::make_unique<CMovePointAction>(map, line, 0, 1, point_t{11, 70}));
    EXPECT_EQ(line.Elements()[0].Bounds(), (rect_t{10, 40, 12, 70}));
    covers("moved out");
    history.UndoLast();
    covers("move undone");
    history.UndoLast();
    ASSERT_EQ(line.Elements()[0].points.size(), 2u);
    EXPECT_EQ(line.Elements()[0].Bounds(), (rect_t{10, 40, 12, 44})) << "back to two points: their own bounds";
    history.RedoLast();
    ASSERT_EQ(line.Elements()[0].points.size(), 3u);
    covers("add redone");
    history.RedoLast();
    EXPECT_EQ(line.Elements()[0].points[1], (point_t{11, 70}));
    covers("move redone");
    EXPECT_EQ(line.Elements()[0].Bounds().y1, 70);
}

TEST_F(PointActions, MovingOutwardGrowsEveryRectangleAndMovingBackShrinksNone) {
    CRgn& line = build.Polyline({{30, 10}, {31, 11}, {32, 10}});
    const rect_t elementBefore = line.Elements()[0].Bounds();
    history.Perform(std::make_unique<CMovePointAction>(map, line, 0, 1, point_t{31, 70}));
    const rect_t grown{30, 10, 32, 70};
    EXPECT_EQ(line.Elements()[0].Bounds(), grown);
    EXPECT_EQ(line.Bounds(), grown);
    EXPECT_EQ(map.bounds.y1, 70);

    history.Perform(std::make_unique<CMovePointAction>(map, line, 0, 1, point_t{31, 11}));
    EXPECT_EQ(line.Elements()[0].points[1], (point_t{31, 11}));
    EXPECT_EQ(line.Elements()[0].Bounds(), grown);
    EXPECT_EQ(line.Bounds(), grown);
    EXPECT_EQ(map.bounds.y1, 70);
    EXPECT_NE(line.Elements()[0].Bounds(), elementBefore);
}

TEST_F(PointActions, UndoingADeletionPutsThePointBackAtItsIndex) {
    CRgn& line = build.Polyline({{1, 1}, {2, 3}, {3, 1}, {4, 4}});
    line.label = "B";
    history.Perform(std::make_unique<CDeletePointAction>(map, line, 0, 1));
    EXPECT_EQ(line.Elements()[0].points, (std::vector<point_t>{{1, 1}, {3, 1}, {4, 4}}));
    EXPECT_EQ(UndoText(), "Undo delete point [B (Major HWY, thick)]\tCtrl+Z");
    history.UndoLast();
    EXPECT_EQ(line.Elements()[0].points, (std::vector<point_t>{{1, 1}, {2, 3}, {3, 1}, {4, 4}}));
}

TEST_F(PointActions, EditsRefreshAreasHolesAndTheLabelAnchor) {
    // Moving the inner ring's corner out of the outer ring turns the hole into a second area.
    CRgn& area = build.Polygon({{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{2, 2}, {4, 2}, {4, 4}, {2, 4}}});
    area.label = "Pond";
    map.RefreshRegion(area);
    ASSERT_TRUE(area.Elements()[1].hole);
    EXPECT_FLOAT_EQ(area.meanArea, 100 - 4);

    history.Perform(std::make_unique<CMovePointAction>(map, area, 1, 0, point_t{-5, 2}));
    EXPECT_FALSE(area.Elements()[1].hole);
    EXPECT_FLOAT_EQ(area.Elements()[1].area, 11);
    EXPECT_FLOAT_EQ(area.meanArea, (100 + 11) / 2.0f);
    // The centroid anchor follows the moved point: the mean of all eight points.
    EXPECT_FLOAT_EQ(area.labelAnchor.x, (0 + 10 + 10 + 0 - 5 + 4 + 4 + 2) / 8.0f);
}

TEST_F(PointActions, APointMovedOffTheGridIsExactThroughUndoAndRedo) {
    // Points read from a file are whole 1e-7 degrees; a position from the screen is not,
    // and must stay the very double it was, as must the points around it.
    const std::vector<point_t> read{{19.1234567, 49.7654321}, {19.2, 49.8}, {19.3000001, 49.9}};
    CRgn& line = build.Polyline(read);
    ASSERT_TRUE(line.Elements()[0].points.IsGrid());
    const point_t off{19.25 + 1.0 / 3 * 1e-7, std::nextafter(49.85, 90.0)};
    const auto exactly = [&line](const std::vector<point_t>& expected, const char* step) {
        SCOPED_TRACE(step);
        const CPointList& points = line.Elements()[0].points;
        ASSERT_EQ(points.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const point_t p = points[i];
            EXPECT_EQ(std::memcmp(&p, &expected[i], sizeof p), 0) << i;
        }
    };
    history.Perform(std::make_unique<CMovePointAction>(map, line, 0, 1, off));
    exactly({read[0], off, read[2]}, "moved");
    EXPECT_FALSE(line.Elements()[0].points.IsGrid());
    history.UndoLast();
    exactly(read, "undone");
    history.RedoLast();
    exactly({read[0], off, read[2]}, "redone");
    history.UndoLast();
    exactly(read, "undone again");
}

TEST_F(PointActions, ALabelledPoiOfOneElementTakesItsLabelAlongWhenMoved) {
    // Today's POI: its Data0= element held in the region, its bounds its point's.
    CRgn& poi = build.Region(KIND_POI, 0x2f01, {{{20.125f, 50.125f}}});
    poi.label = "Well";
    map.RefreshRegion(poi);
    ASSERT_NE(poi.flags & RGN_LABEL_PLACED, 0u);
    EXPECT_EQ(poi.labelAnchor, (point_t{20.125f, 50.125f}));
    history.Perform(std::make_unique<CMovePointAction>(map, poi, 0, 0, point_t{20.5f, 50.75f}));
    EXPECT_EQ(poi.labelAnchor, (point_t{20.5f, 50.75f}));
    EXPECT_EQ(poi.Bounds(), (rect_t{20.5f, 50.75f, 20.5f, 50.75f}));
    EXPECT_GE(map.bounds.y1, 50.75);
    history.UndoLast();
    EXPECT_EQ(poi.labelAnchor, (point_t{20.125f, 50.125f}));
    EXPECT_EQ(poi.Elements()[0].points[0], (point_t{20.125f, 50.125f}));
    history.RedoLast();
    EXPECT_EQ(poi.labelAnchor, (point_t{20.5f, 50.75f}));
}
