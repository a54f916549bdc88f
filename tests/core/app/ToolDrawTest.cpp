#include "core/app/ToolFixture.h"

#include <cmath>

#include "app/CommandIds.h"
#include "app/tools/CDrawTool.h"
#include "app/tools/CMeasureTool.h"
#include "core/view/CRecordingCanvas.h"
#include "geo/Geodesic.h"
#include "model/Labels.h"
#include "model/CPointList.h"

namespace {

class ToolDraw : public ToolFixture {
protected:
    ToolDraw() {
        map.levels = {24, 20};
        map.zooms = {4, 5};
        dialogs.typeAnswer = 0x06;
    }
    void DoubleClick(SScreenPoint p, SMouseKeys keys = {}) {
        Click(p, keys);
        tools.LButtonDblClk(p.x, p.y, keys);
        tools.LButtonUp(p.x, p.y, keys);
    }
    // The map point of a pixel on the map's grid of five decimals.
    static point_t OnGrid(point_t p) {
        const auto round = [](double v) { return std::round(v * 1e5) / 1e5; };
        return {round(p.x), round(p.y)};
    }
    point_t MapAt(SScreenPoint p) const { return OnGrid(mapView.ToMap(p.x, p.y)); }
    CRgn* LastRegion() const { return map.lastInFile; }

    // Inside the map bounds (so that drawing there moves no screen position) and far
    // from every vertex of the document.
    const SScreenPoint a{250, 100}, b{300, 130}, c{560, 100}, d{520, 170};
};

TEST_F(ToolDraw, APolylineOfThreeClicksAndADoubleClickIsOneUndoStep) {
    tools.Select(CToolBox::kDrawPolyline);
    CRgn* const last = LastRegion();
    Click(a);
    Click(b);
    DoubleClick(c);
    CRgn* rgn = LastRegion();
    ASSERT_NE(rgn, last);
    EXPECT_EQ(rgn->kind, KIND_POLYLINE);
    EXPECT_EQ(rgn->typeCode, 0x06);
    ASSERT_EQ(rgn->elements.size(), 1u);
    EXPECT_EQ(rgn->elements[0].points, (std::vector<point_t>{MapAt(a), MapAt(b), MapAt(c)}));
    EXPECT_EQ(rgn->elements[0].level, 0u);
    // The type list was asked once, for a polyline, with nothing preselected; then the
    // label editor opened on the new region, which is selected.
    ASSERT_EQ(dialogs.typeQuestions.size(), 1u);
    EXPECT_EQ(dialogs.typeQuestions[0].first, KIND_POLYLINE);
    EXPECT_FALSE(dialogs.typeQuestions[0].second);
    EXPECT_EQ(dialogs.renames, 1);
    ASSERT_EQ(selection.Count(), 1u);
    EXPECT_EQ(selection[0].region, rgn);
    EXPECT_EQ(UndoText(), "Undo draw [" + RegionDescription(*rgn) + "]\tCtrl+Z");

    history.UndoLast();
    EXPECT_TRUE(rgn->IsDeleted());
    EXPECT_FALSE(history.HasUndo());
    history.RedoLast();
    EXPECT_FALSE(rgn->IsDeleted());
}

TEST_F(ToolDraw, TheLastTypeOfTheKindIsPreselected) {
    tools.Select(CToolBox::kDrawPolyline);
    Click(a);
    DoubleClick(b);
    dialogs.typeAnswer = 0x01;
    Click(c);
    DoubleClick(d);
    ASSERT_EQ(dialogs.typeQuestions.size(), 2u);
    EXPECT_EQ(dialogs.typeQuestions[1].second, std::optional<uint16_t>(0x06));
    EXPECT_EQ(LastRegion()->typeCode, 0x01);
}

TEST_F(ToolDraw, BackspaceTakesBackEnterFinishesEscapeCancels) {
    tools.Select(CToolBox::kDrawPolyline);
    Click(a);
    Click(d);
    EXPECT_TRUE(tools.Key(EToolKey::Backspace, {}));
    Click(b);
    EXPECT_TRUE(tools.Key(EToolKey::Enter, {}));
    EXPECT_EQ(LastRegion()->elements[0].points, (std::vector<point_t>{MapAt(a), MapAt(b)}));

    const size_t undoSteps = history.UndoNames(100).size();
    Click(c);
    Click(d);
    tools.Cancel();
    EXPECT_TRUE(tools.DrawTool(CToolBox::kDrawPolyline).Sketch().IsEmpty());
    EXPECT_FALSE(tools.Key(EToolKey::Enter, {}));  // nothing left to finish
    EXPECT_EQ(history.UndoNames(100).size(), undoSteps);
}

TEST_F(ToolDraw, TooFewPointsOrACancelledTypeListAddNothing) {
    tools.Select(CToolBox::kDrawPolygon);
    CRgn* const last = LastRegion();
    Click(a);
    DoubleClick(b);  // two points make no ring
    EXPECT_EQ(LastRegion(), last);
    EXPECT_TRUE(dialogs.typeQuestions.empty());
    dialogs.typeAnswer.reset();
    DoubleClick(c);
    EXPECT_EQ(LastRegion(), last);
    // The drawing stays open for another try.
    EXPECT_EQ(tools.DrawTool(CToolBox::kDrawPolygon).Sketch().Size(), 3u);
    EXPECT_FALSE(history.HasUndo());
}

TEST_F(ToolDraw, APoiIsOneClick) {
    tools.Select(CToolBox::kDrawPoi);
    dialogs.typeAnswer = 0x2f01;
    Click(a);
    CRgn* rgn = LastRegion();
    EXPECT_EQ(rgn->kind, KIND_POI);
    EXPECT_EQ(rgn->elements[0].points, (std::vector<point_t>{MapAt(a)}));
    EXPECT_EQ(dialogs.typeQuestions.back().first, KIND_POI);
}

TEST_F(ToolDraw, WhatIsDrawnOnAMapWithoutBoundsLiesInTheWorld) {
    // A new map has no bounds; their sentinel corner once became the view's origin and
    // put a point drawn there at latitude 250.
    map.bounds = rect_t::Empty();
    mapView.Recompute();
    tools.Select(CToolBox::kDrawPolyline);
    Click(a);
    DoubleClick(c);
    const CRgn* rgn = LastRegion();
    ASSERT_EQ(rgn->kind, KIND_POLYLINE);
    ASSERT_EQ(rgn->elements[0].points.size(), 2u);
    for (const point_t p : rgn->elements[0].points) {
        EXPECT_GE(p.x, -180);
        EXPECT_LE(p.x, 180);
        EXPECT_GE(p.y, -90);
        EXPECT_LE(p.y, 90);
    }
}

TEST_F(ToolDraw, APolygonClosesItsRingWithoutRepeatingTheFirstPoint) {
    tools.Select(CToolBox::kDrawPolygon);
    dialogs.typeAnswer = 0x3c;
    Click(a);
    Click(b);
    Click(d);
    DoubleClick(a);
    CRgn* rgn = LastRegion();
    EXPECT_EQ(rgn->kind, KIND_POLYGON);
    EXPECT_EQ(rgn->elements[0].points, (std::vector<point_t>{MapAt(a), MapAt(b), MapAt(d)}));
}

TEST_F(ToolDraw, CtrlMakesAPolygonInsideAnotherOfItsTypeAHole) {
    tools.Select(CToolBox::kDrawPolygon);
    dialogs.typeAnswer = lake->typeCode;
    CRgn* const last = LastRegion();
    const size_t elements = lake->elements.size();
    for (const point_t p : {point_t{20.1f, 50.1f}, point_t{20.3f, 50.1f}, point_t{20.2f, 50.3f}}) Click(At(p));
    EXPECT_TRUE(tools.Key(EToolKey::Enter, {false, true}));
    EXPECT_EQ(LastRegion(), last);
    ASSERT_EQ(lake->elements.size(), elements + 1);
    EXPECT_TRUE(lake->elements.back().hole);
    EXPECT_EQ(UndoText(), "Undo add element [" + RegionDescription(*lake) + "]\tCtrl+Z");
    history.UndoLast();
    EXPECT_TRUE(lake->elements.back().removed);

    // Without Ctrl, the same ring is a lake of its own.
    for (const point_t p : {point_t{20.1f, 50.1f}, point_t{20.3f, 50.1f}, point_t{20.2f, 50.3f}}) Click(At(p));
    tools.Key(EToolKey::Enter, {});
    EXPECT_NE(LastRegion(), last);
}

TEST_F(ToolDraw, AddElementDrawsAFurtherPartOfTheSelectedLine) {
    ASSERT_TRUE(tools.AddElementTo(*road));
    EXPECT_EQ(tools.Current(), CToolBox::kDrawPolyline);
    Click(a);
    DoubleClick(b);
    ASSERT_EQ(road->elements.size(), 2u);
    EXPECT_EQ(road->elements[1].points, (std::vector<point_t>{MapAt(a), MapAt(b)}));
    EXPECT_TRUE(dialogs.typeQuestions.empty());
    // The next drawing is a region of its own again.
    Click(c);
    DoubleClick(d);
    EXPECT_EQ(road->elements.size(), 2u);
    EXPECT_EQ(dialogs.typeQuestions.size(), 1u);
    EXPECT_FALSE(tools.AddElementTo(*track));
}

TEST_F(ToolDraw, ClicksSnapToVerticesWithinFivePixelsUnlessAltIsHeld) {
    tools.Select(CToolBox::kDrawPolyline);
    const point_t vertex = road->elements[0].points[1];
    const SScreenPoint near{At(vertex).x + 3, At(vertex).y - 3};
    const SScreenPoint far{At(vertex).x + 5, At(vertex).y + 4};
    Click(a);
    Click(near);
    Click(far);
    DoubleClick(near, {false, false, true});
    CPointView points = LastRegion()->elements[0].points;
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[1], vertex);  // the exact coordinates, not the grid's
    EXPECT_NE(points[2], vertex);
    EXPECT_EQ(points[3], MapAt(near));
}

TEST_F(ToolDraw, TheRubberBandShowsTheSegmentsLengthAndBearing) {
    tools.Select(CToolBox::kDrawPolyline);
    Click(a);
    tools.MouseMove(c.x, c.y, {});
    const SGeodesicLeg leg = GeodesicLeg(mapView.ToMap(a.x, a.y), mapView.ToMap(c.x, c.y));
    EXPECT_EQ(host.toolText, "Segment: " + FormatLength(leg.metres) + ", " + FormatBearing(leg.bearing));
    EXPECT_NEAR(leg.bearing, 90, 1);  // due east on the screen
    CRecordingCanvas canvas(800, 600);
    tools.Draw(canvas);
    EXPECT_FALSE(canvas.ops.empty());
    tools.Cancel();
    EXPECT_EQ(host.toolText, "");
}

TEST_F(ToolDraw, SnappingHoldsForMovedPointsToo) {
    tools.Select(CToolBox::kMovePoints);
    selection.Assign({ItemOf(*road)});
    const SScreenPoint from = At(road->elements[0].points[0]);
    const point_t target = lake->elements[1].points[0];
    const SScreenPoint to{At(target).x + 2, At(target).y + 2};
    Drag(from, to);
    EXPECT_EQ(road->elements[0].points[0], target);
}

class ToolMeasure : public ToolDraw {
protected:
    ToolMeasure() { tools.Select(CToolBox::kMeasure); }
    CMeasureTool& Measure() { return tools.MeasureTool(); }
};

TEST_F(ToolMeasure, ThePathsGeodesicLengthShowsAsItGrows) {
    Click(a);
    Click(b);
    const double first = GeodesicLeg(mapView.ToMap(a.x, a.y), mapView.ToMap(b.x, b.y)).metres;
    EXPECT_NEAR(Measure().LengthMetres(), first, 1e-6);
    tools.MouseMove(c.x, c.y, {});
    const double band = GeodesicLeg(mapView.ToMap(b.x, b.y), mapView.ToMap(c.x, c.y)).metres;
    EXPECT_EQ(host.toolText, "Length: " + FormatLength(first + band));
    DoubleClick(c);
    EXPECT_TRUE(Measure().IsEnded());
    EXPECT_FALSE(Measure().IsClosed());
    EXPECT_FALSE(history.HasUndo());  // measuring changes nothing
    // The next click starts anew.
    Click(d);
    EXPECT_EQ(Measure().Sketch().Size(), 1u);
    tools.Cancel();
    EXPECT_TRUE(Measure().Sketch().IsEmpty());
    EXPECT_EQ(host.toolText, "");
}

TEST_F(ToolMeasure, ClickingTheFirstPointAgainClosesThePathWithItsArea) {
    Click(a);
    Click(b);
    Click(d);
    Click({a.x + 2, a.y - 1});
    EXPECT_TRUE(Measure().IsClosed());
    const std::vector<point_t> ring{mapView.ToMap(a.x, a.y), mapView.ToMap(b.x, b.y), mapView.ToMap(d.x, d.y)};
    EXPECT_NEAR(Measure().AreaSquareMetres(), GeodesicArea(ring), 1e-3);
    EXPECT_EQ(host.toolText, "Length: " + FormatLength(GeodesicLength(ring, true)) + ", area: " +
                                 FormatArea(GeodesicArea(ring)));
    // Backspace reopens the path without its last point.
    tools.Key(EToolKey::Backspace, {});
    EXPECT_FALSE(Measure().IsClosed());
    EXPECT_EQ(Measure().Sketch().Size(), 2u);
}

// Zoomed in far, the first point lies hundreds of thousands of pixels away: the distance to
// it must not overflow (and so close the path by chance).
TEST_F(ToolMeasure, AClickFarFromTheFirstPointAddsAPointAtAnyScale) {
    Click(a);
    Click(b);
    Click(d);
    const point_t first = Measure().Sketch().Points().front();
    mapView.SetScaleFromMenu(0);
    const SScreenPoint far{400, 300};
    ASSERT_GT(std::abs(static_cast<double>(mapView.ToScreenX(first.x)) - far.x) +
                  std::abs(static_cast<double>(mapView.ToScreenY(first.y)) - far.y),
              50000.0);
    Click(far);
    EXPECT_FALSE(Measure().IsClosed());
    EXPECT_EQ(Measure().Sketch().Size(), 4u);
}

}  // namespace
