#include "qt/MapViewFixture.h"

#include "app/tools/CZoomTool.h"
#include "view/ScaleFormat.h"

namespace {

class ToolZoomAndDragInWindow : public MapViewTest {
protected:
    void SetUp() override {
        MapViewTest::SetUp();
        LoadSampleIn800x600();
    }
    void SetScale(float scale) {
        const CMapLockGuard lock(MapLock());
        View().ZoomAtCenter(scale);
    }
    point_t Under(QPoint p) {
        const CMapLockGuard lock(MapLock());
        return View().ToMap(p.x(), p.y());
    }
    // Two map points are at most a pixel and a half apart on the screen.
    void ExpectSamePixel(point_t a, point_t b) {
        EXPECT_NEAR(a.x, b.x, 1.5f / View().PixelsPerDegreeX());
        EXPECT_NEAR(a.y, b.y, 1.5f / View().PixelsPerDegreeY());
    }
};

TEST_F(ToolZoomAndDragInWindow, ZoomClickRightClickAndRectangle) {
    UseTool(CToolBox::kZoom);
    EXPECT_EQ(MapView().CurrentCursor(), EToolCursor::Zoom);
    SetScale(100);

    const QPoint p(250, 180);
    const point_t under = Under(p);
    Click(p);
    EXPECT_FLOAT_EQ(View().Scale(), NiceScale(100 / CZoomTool::kStep));
    ExpectSamePixel(Under(p), under);

    SetScale(100);
    const point_t again = Under(p);
    RightClick(p);
    EXPECT_FLOAT_EQ(View().Scale(), NiceScale(100 * CZoomTool::kStep));
    ExpectSamePixel(Under(p), again);

    // 200 x 100 pixels of an 800 x 600 view: a quarter of the width.
    SetScale(100);
    const QPoint from(300, 200);
    const QPoint to(500, 300);
    const point_t middle = Under((from + to) / 2);
    Press(from);
    Move(to);
    EXPECT_EQ(MapView().CurrentCursor(), EToolCursor::ZoomRect);
    Release(to);
    EXPECT_FLOAT_EQ(View().Scale(), 25);
    ExpectSamePixel(Under({400, 300}), middle);
    EXPECT_EQ(MapView().CurrentCursor(), EToolCursor::Zoom);
}

TEST_F(ToolZoomAndDragInWindow, TheZoomRectangleIsFramedGreyInTheWindow) {
    UseTool(CToolBox::kZoom);
    // Clear of the mini-map in the top left corner.
    ASSERT_FALSE(UnderMiniMap({100, 200}));
    Press({100, 200});
    Move({300, 350});
    const QImage shown = Port()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(101, 270), QColor(128, 128, 128));  // left edge
    EXPECT_EQ(shown.pixelColor(200, 349), QColor(128, 128, 128));  // bottom edge
    Release({300, 350});
}

TEST_F(ToolZoomAndDragInWindow, DragMapMovesThePictureThenTheView) {
    UseTool(CToolBox::kDragMap);
    EXPECT_EQ(MapView().CurrentCursor(), EToolCursor::Hand);
    // The whole map is in view: nothing to drag.
    const int fittedX = View().ScrollPosX();
    Press({400, 300});
    EXPECT_EQ(MapView().CurrentCursor(), EToolCursor::NoDrag);
    EXPECT_EQ(Port()->cursor().pixmap().cacheKey(), MapView().CursorOf(EToolCursor::NoDrag).pixmap().cacheKey());
    Move({300, 300});
    Release({300, 300});
    EXPECT_EQ(View().ScrollPosX(), fittedX);

    SetScale(View().Scale() / 8);
    const int x = View().ScrollPosX();
    const int y = View().ScrollPosY();
    Press({400, 300});
    EXPECT_EQ(MapView().CurrentCursor(), EToolCursor::Grab);
    Move({350, 300});
    Move({300, 300});
    EXPECT_EQ(MapView().PictureShift(), QPoint(100, 0));
    EXPECT_EQ(View().ScrollPosX(), x);
    Release({300, 300});
    EXPECT_EQ(View().ScrollPosX(), x + 100);
    EXPECT_EQ(View().ScrollPosY(), y);
    EXPECT_EQ(MapView().PictureShift(), QPoint());
    EXPECT_EQ(MapView().CurrentCursor(), EToolCursor::Hand);
}

TEST_F(ToolZoomAndDragInWindow, DraggingTheMapKeepsTheStatusPositionStill) {
    UseTool(CToolBox::kDragMap);
    SetScale(View().Scale() / 8);
    Move({400, 300});
    const QString before = Status(CStatusBar::kPosition);
    ASSERT_FALSE(before.isEmpty());
    Press({400, 300});
    Move({300, 200});
    EXPECT_EQ(Status(CStatusBar::kPosition), before);
    Release({300, 200});
}

}  // namespace
