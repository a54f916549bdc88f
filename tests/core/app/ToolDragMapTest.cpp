#include "core/app/ToolFixture.h"

namespace {

class ToolDragMap : public ToolFixture {
protected:
    ToolDragMap() { tools.Select(CToolBox::kDragMap); }
    // Zoomed in so that the map is larger than the view both ways, scrolled to the middle.
    void ZoomIn() {
        mapView.ZoomAtCenter(50);
        ASSERT_GT(mapView.ExtentWidth(), 4 * mapView.ClientWidth());
        ASSERT_GT(mapView.ExtentHeight(), 4 * mapView.ClientHeight());
        host.redraws = 0;
    }
};

TEST_F(ToolDragMap, TheWholeMapInViewCannotBeDragged) {
    ASSERT_LE(mapView.ExtentWidth(), mapView.ClientWidth());
    ASSERT_LE(mapView.ExtentHeight(), mapView.ClientHeight());
    const int x = mapView.ScrollPosX();
    const int y = mapView.ScrollPosY();
    host.redraws = 0;
    tools.LButtonDown(400, 300, {});
    EXPECT_EQ(host.cursor, EToolCursor::NoDrag);
    EXPECT_FALSE(tools.Drag().IsDragging());
    tools.MouseMove(300, 200, {});
    tools.LButtonUp(300, 200, {});
    EXPECT_EQ(host.cursor, EToolCursor::Hand);
    EXPECT_EQ(mapView.ScrollPosX(), x);
    EXPECT_EQ(mapView.ScrollPosY(), y);
    EXPECT_EQ(host.redraws, 0);
}

TEST_F(ToolDragMap, TheMapMovesWithTheMouseAndIsRenderedOnRelease) {
    ZoomIn();
    struct SCase {
        int dx, dy;
    };
    for (const SCase c : {SCase{-120, 0}, SCase{0, 80}, SCase{60, -40}}) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        const int x = mapView.ScrollPosX();
        const int y = mapView.ScrollPosY();
        const int redraws = host.redraws;
        tools.LButtonDown(400, 300, {});
        EXPECT_EQ(host.cursor, EToolCursor::Grab);
        tools.MouseMove(400 + c.dx, 300 + c.dy, {});
        // Dragging to the west shows the map further east; dragging south shows it further north.
        EXPECT_EQ(host.shiftX, -c.dx);
        EXPECT_EQ(host.shiftY, c.dy);
        EXPECT_EQ(host.redraws, redraws);
        tools.LButtonUp(400 + c.dx, 300 + c.dy, {});
        EXPECT_EQ(host.cursor, EToolCursor::Hand);
        EXPECT_EQ(mapView.ScrollPosX(), x - c.dx);
        EXPECT_EQ(mapView.ScrollPosY(), y + c.dy);
        EXPECT_EQ(host.redraws, redraws + 1);
        EXPECT_EQ(host.shiftX, 0);
        EXPECT_EQ(host.shiftY, 0);
    }
}

TEST_F(ToolDragMap, ThePictureStopsAtTheMapEdges) {
    ZoomIn();
    mapView.SetScrollPosX(10);
    mapView.SetScrollPosY(0);
    tools.LButtonDown(400, 300, {});
    tools.MouseMove(500, 100, {});
    // 100 pixels west of the map's west edge would be needed; 10 are there. Nothing lies south.
    EXPECT_EQ(host.shiftX, -10);
    EXPECT_EQ(host.shiftY, 0);
    tools.LButtonUp(500, 100, {});
    EXPECT_EQ(mapView.ScrollPosX(), 0);
    EXPECT_EQ(mapView.ScrollPosY(), 0);
}

TEST_F(ToolDragMap, AClickWithoutMovingRendersNothing) {
    ZoomIn();
    Click({400, 300});
    EXPECT_EQ(host.redraws, 0);
    EXPECT_FALSE(tools.Drag().IsDragging());
}

}  // namespace
