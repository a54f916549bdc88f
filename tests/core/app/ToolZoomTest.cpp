#include "core/app/ToolFixture.h"

#include "app/tools/CZoomTool.h"
#include "core/view/CRecordingCanvas.h"
#include "view/ScaleFormat.h"

namespace {

class ToolZoom : public ToolFixture {
protected:
    ToolZoom() {
        tools.Select(CToolBox::kZoom);
        mapView.ZoomAtCenter(500);
    }
    // The map point under a window position.
    point_t Under(int x, int y) const { return mapView.ToMap(x, y); }
    static constexpr float kPixel = 1.5f;  // ToMap has no rounding term
};

TEST_F(ToolZoom, AClickZoomsInAndARightClickZoomsOutKeepingThePoint) {
    const point_t p = Under(200, 150);
    Click({200, 150});
    EXPECT_FLOAT_EQ(mapView.Scale(), NiceScale(500 / CZoomTool::kStep));
    const point_t after = Under(200, 150);
    EXPECT_NEAR(after.x, p.x, kPixel / mapView.PixelsPerDegreeX());
    EXPECT_NEAR(after.y, p.y, kPixel / mapView.PixelsPerDegreeY());

    mapView.ZoomAtCenter(500);
    RightClick({600, 450});
    EXPECT_FLOAT_EQ(mapView.Scale(), NiceScale(500 * CZoomTool::kStep));
    EXPECT_EQ(host.cursor, EToolCursor::Zoom);
}

TEST_F(ToolZoom, ARectangleFillsTheViewAndIsCentred) {
    const point_t middle = Under(300, 250);
    Drag({200, 200}, {400, 300});
    EXPECT_FLOAT_EQ(mapView.Scale(), 125);  // 500 x max(200 / 800, 100 / 600)
    const point_t centre = Under(400, 300);
    EXPECT_NEAR(centre.x, middle.x, kPixel / mapView.PixelsPerDegreeX());
    EXPECT_NEAR(centre.y, middle.y, kPixel / mapView.PixelsPerDegreeY());
}

TEST_F(ToolZoom, MovesWithinTheThresholdAreStillAClick) {
    host.threshold = 10;
    tools.LButtonDown(200, 200, {});
    EXPECT_EQ(host.cursor, EToolCursor::ZoomPressed);
    tools.MouseMove(210, 200, {});
    EXPECT_EQ(host.cursor, EToolCursor::ZoomRect);
    tools.MouseMove(209, 191, {});
    EXPECT_EQ(host.cursor, EToolCursor::Zoom);
    tools.LButtonUp(209, 191, {});
    EXPECT_FLOAT_EQ(mapView.Scale(), NiceScale(500 / CZoomTool::kStep));

    mapView.ZoomAtCenter(500);
    tools.RButtonDown(200, 200, {});
    tools.RButtonUp(200, 210, {});  // moved too far: no zoom
    EXPECT_FLOAT_EQ(mapView.Scale(), 500);
}

TEST_F(ToolZoom, TheRectangleIsFramedInGreyInsideItsCorners) {
    tools.LButtonDown(300, 250, {});
    tools.MouseMove(100, 400, {});
    CRecordingCanvas canvas(800, 600);
    tools.Draw(canvas);
    ASSERT_EQ(canvas.ops.size(), 1u);
    EXPECT_EQ(canvas.ops[0].op, CRecordingCanvas::EOp::FrameRect);
    EXPECT_EQ(canvas.ops[0].rect.left, 101);
    EXPECT_EQ(canvas.ops[0].rect.top, 251);
    EXPECT_EQ(canvas.ops[0].rect.right, 300);
    EXPECT_EQ(canvas.ops[0].rect.bottom, 400);
    EXPECT_EQ(canvas.ops[0].pen.color, (rgb_t{128, 128, 128}));

    // Escape drops the rectangle; the release then zooms nothing.
    tools.Cancel();
    CRecordingCanvas after(800, 600);
    tools.Draw(after);
    EXPECT_TRUE(after.ops.empty());
    tools.LButtonUp(100, 400, {});
    EXPECT_FLOAT_EQ(mapView.Scale(), 500);
}

}  // namespace
