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
    QTest::mousePress(Port(), Qt::LeftButton, {}, from);
    QTest::mouseMove(Port(), to);
    EXPECT_EQ(MapView().CurrentCursor(), EToolCursor::ZoomRect);
    QTest::mouseRelease(Port(), Qt::LeftButton, {}, to);
    EXPECT_FLOAT_EQ(View().Scale(), 25);
    ExpectSamePixel(Under({400, 300}), middle);
    EXPECT_EQ(MapView().CurrentCursor(), EToolCursor::Zoom);
}

TEST_F(ToolZoomAndDragInWindow, TheZoomRectangleIsFramedGreyInTheWindow) {
    UseTool(CToolBox::kZoom);
    QTest::mousePress(Port(), Qt::LeftButton, {}, {100, 100});
    QTest::mouseMove(Port(), {300, 250});
    const QImage shown = Port()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(101, 170), QColor(128, 128, 128));  // left edge
    EXPECT_EQ(shown.pixelColor(200, 249), QColor(128, 128, 128));  // bottom edge
    QTest::mouseRelease(Port(), Qt::LeftButton, {}, {300, 250});
}

TEST_F(ToolZoomAndDragInWindow, DragMapMovesThePictureThenTheView) {
    UseTool(CToolBox::kDragMap);
    EXPECT_EQ(MapView().CurrentCursor(), EToolCursor::Hand);
    // The whole map is in view: nothing to drag.
    const int fittedX = View().ScrollPosX();
    QTest::mousePress(Port(), Qt::LeftButton, {}, {400, 300});
    EXPECT_EQ(MapView().CurrentCursor(), EToolCursor::NoDrag);
    EXPECT_EQ(Port()->cursor().pixmap().cacheKey(), MapView().CursorOf(EToolCursor::NoDrag).pixmap().cacheKey());
    QTest::mouseMove(Port(), {300, 300});
    QTest::mouseRelease(Port(), Qt::LeftButton, {}, {300, 300});
    EXPECT_EQ(View().ScrollPosX(), fittedX);

    SetScale(View().Scale() / 8);
    const int x = View().ScrollPosX();
    const int y = View().ScrollPosY();
    QTest::mousePress(Port(), Qt::LeftButton, {}, {400, 300});
    EXPECT_EQ(MapView().CurrentCursor(), EToolCursor::Grab);
    QTest::mouseMove(Port(), {350, 300});
    QTest::mouseMove(Port(), {300, 300});
    EXPECT_EQ(MapView().PictureShift(), QPoint(100, 0));
    EXPECT_EQ(View().ScrollPosX(), x);
    QTest::mouseRelease(Port(), Qt::LeftButton, {}, {300, 300});
    EXPECT_EQ(View().ScrollPosX(), x + 100);
    EXPECT_EQ(View().ScrollPosY(), y);
    EXPECT_EQ(MapView().PictureShift(), QPoint());
    EXPECT_EQ(MapView().CurrentCursor(), EToolCursor::Hand);
}

TEST_F(ToolZoomAndDragInWindow, DraggingTheMapKeepsTheStatusPositionStill) {
    UseTool(CToolBox::kDragMap);
    SetScale(View().Scale() / 8);
    QTest::mouseMove(Port(), {400, 300});
    const QString before = Status(CStatusBar::kPosition);
    ASSERT_FALSE(before.isEmpty());
    QTest::mousePress(Port(), Qt::LeftButton, {}, {400, 300});
    QTest::mouseMove(Port(), {300, 200});
    EXPECT_EQ(Status(CStatusBar::kPosition), before);
    QTest::mouseRelease(Port(), Qt::LeftButton, {}, {300, 200});
}

}  // namespace
