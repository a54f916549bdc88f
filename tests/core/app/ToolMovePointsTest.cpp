#include "core/app/ToolFixture.h"

#include "app/CommandIds.h"
#include "core/view/CRecordingCanvas.h"
#include "model/Labels.h"

namespace {

class ToolMovePoints : public ToolFixture {
protected:
    ToolMovePoints() {
        // Level 0 is the level edited at the full-map scale.
        map.levels = {24, 20};
        map.zooms = {4, 5};
        tools.Select(CToolBox::kMovePoints);
        selection.Assign({ItemOf(*road)});
    }
    SScreenPoint RoadPoint(size_t i) const { return At(road->Elements()[0].points[i]); }
    std::vector<CRecordingCanvas::SOp> Overlay() {
        CRecordingCanvas canvas(800, 600);
        tools.Draw(canvas);
        return canvas.ops;
    }
};

TEST_F(ToolMovePoints, DraggingAPointMovesExactlyThatPointAsOneUndoStep) {
    const CPointList before = road->Elements()[0].points;
    const SScreenPoint from = RoadPoint(1);
    const SScreenPoint to{from.x + 30, from.y - 20};

    tools.LButtonDown(from.x, from.y, {});
    EXPECT_EQ(host.cursor, EToolCursor::DragPoint);
    tools.MouseMove(to.x, to.y, {});
    EXPECT_EQ(host.cursor, EToolCursor::DragPoint);
    tools.LButtonUp(to.x, to.y, {});

    CPointList expected = before;
    expected.Set(1, mapView.ToMap(to.x, to.y));
    EXPECT_EQ(road->Elements()[0].points, expected);
    EXPECT_EQ(UndoText(), "Undo move point [" + RegionDescription(*road) + "]\tCtrl+Z");
    history.UndoLast();
    EXPECT_EQ(road->Elements()[0].points, before);
    EXPECT_FALSE(history.HasUndo());
}

TEST_F(ToolMovePoints, AShortDragDoesNotSnapThePointBackOntoItself) {
    // The dragged point is within snapping reach of where it is dropped; only other
    // vertices may catch it.
    const SScreenPoint from = RoadPoint(1);
    const SScreenPoint to{from.x + 3, from.y - 2};
    tools.LButtonDown(from.x, from.y, {});
    tools.MouseMove(to.x, to.y, {});
    tools.LButtonUp(to.x, to.y, {});
    EXPECT_EQ(road->Elements()[0].points[1], mapView.ToMap(to.x, to.y));
}

TEST_F(ToolMovePoints, AClickOnAPointMovesNothing) {
    const CPointList before = road->Elements()[0].points;
    Click(RoadPoint(2));
    EXPECT_EQ(road->Elements()[0].points, before);
    EXPECT_FALSE(history.HasUndo());
}

TEST_F(ToolMovePoints, APressBesideThePointsSelectsWithoutShift) {
    Click(At({20.25f, 50.25f}), {true, true});
    ASSERT_EQ(selection.Count(), 1u);
    EXPECT_EQ(selection[0], ItemOf(*petrol));
    EXPECT_FALSE(tools.Drag().IsDragging());
}

TEST_F(ToolMovePoints, TheCursorSaysWhetherAPointIsUnderIt) {
    const SScreenPoint p = RoadPoint(0);
    tools.MouseMove(p.x + 3, p.y - 3, {});
    EXPECT_EQ(host.cursor, EToolCursor::OverPoint);
    tools.MouseMove(p.x + 4, p.y, {});
    EXPECT_EQ(host.cursor, EToolCursor::Arrow);
}

TEST_F(ToolMovePoints, EveryPointIsMarkedTheFirstOfAnElementInBlack) {
    const std::vector<CRecordingCanvas::SOp> ops = Overlay();
    ASSERT_EQ(ops.size(), 6u);  // two strokes for each of three points
    for (size_t i = 0; i < 3; ++i) {
        const SScreenPoint p = RoadPoint(i);
        const CRecordingCanvas::SOp& down = ops[2 * i];
        EXPECT_EQ(down.points.front(), (SScreenPoint{p.x - 5, p.y - 5}));
        EXPECT_EQ(down.pen.color, i == 0 ? (rgb_t{0, 0, 0}) : (rgb_t{0, 0, 255}));
    }
    // No markers without exactly one selected region.
    selection.Assign({ItemOf(*road), ItemOf(*petrol)});
    EXPECT_TRUE(Overlay().empty());
}

TEST_F(ToolMovePoints, WhileDraggingGreyLinesJoinTheCursorToTheNeighbours) {
    struct SCase {
        const char* name;
        bool lake;
        size_t point;
        std::vector<size_t> neighbours;
    };
    for (const SCase& c : {SCase{"line start", false, 0, {1}}, SCase{"line middle", false, 1, {0, 2}},
                           SCase{"ring start", true, 0, {3, 1}}, SCase{"ring end", true, 3, {2, 0}}}) {
        SCOPED_TRACE(c.name);
        CRgn& rgn = c.lake ? *lake : *road;
        selection.Assign({ItemOf(rgn)});
        const SScreenPoint p = At(rgn.Elements()[0].points[c.point]);
        tools.LButtonDown(p.x, p.y, {});
        tools.MouseMove(p.x + 7, p.y + 9, {});
        std::vector<SScreenPoint> ends;
        for (const CRecordingCanvas::SOp& op : Overlay())
            if (op.pen.color == rgb_t{128, 128, 128}) {
                EXPECT_EQ(op.points.front(), (SScreenPoint{p.x + 7, p.y + 9}));
                ends.push_back(op.points.back());
            }
        std::vector<SScreenPoint> expected;
        for (const size_t n : c.neighbours) expected.push_back(At(rgn.Elements()[0].points[n]));
        EXPECT_EQ(ends, expected);
        tools.Cancel();
        tools.LButtonUp(p.x, p.y, {});
    }
}

TEST_F(ToolMovePoints, ThePointMenuFollowsThePointRules) {
    struct SCase {
        const char* name;
        bool lake;
        size_t point;
        bool canAdd, canDelete;
    };
    // The road keeps at least two points; the lake's outer ring has four.
    for (const SCase& c : {SCase{"road start", false, 0, true, true}, SCase{"road end", false, 2, false, true},
                           SCase{"ring end", true, 3, true, true}}) {
        SCOPED_TRACE(c.name);
        CRgn& rgn = c.lake ? *lake : *road;
        selection.Assign({ItemOf(rgn)});
        host.popups.clear();
        RightClick(At(rgn.Elements()[0].points[c.point]));
        ASSERT_EQ(host.popups.size(), 1u);
        const SPopupMenu& menu = host.popups[0].first;
        EXPECT_EQ(menu.Find(ID_ADD_POINT_AFTER)->enabled, c.canAdd);
        EXPECT_EQ(menu.Find(ID_DELETE_POINT)->enabled, c.canDelete);
    }
    host.popups.clear();
    RightClick(At({20.25f, 50.25f}));
    EXPECT_TRUE(host.popups.empty());
}

TEST_F(ToolMovePoints, AddAndDeleteActOnThePointOfTheMenu) {
    const point_t first = road->Elements()[0].points[0];
    const point_t second = road->Elements()[0].points[1];
    RightClick(RoadPoint(0));
    EXPECT_TRUE(tools.Command(ID_ADD_POINT_AFTER));
    ASSERT_EQ(road->Elements()[0].points.size(), 4u);
    EXPECT_EQ(road->Elements()[0].points[1], (point_t{(first.x + second.x) / 2, (first.y + second.y) / 2}));

    // Delete hits the point again where the menu opened.
    RightClick(RoadPoint(3));
    EXPECT_TRUE(tools.Command(ID_DELETE_POINT));
    EXPECT_EQ(road->Elements()[0].points.size(), 3u);
    EXPECT_EQ(road->Elements()[0].points.back(), second);
}

}  // namespace
