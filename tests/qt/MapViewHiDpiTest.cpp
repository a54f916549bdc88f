// The map view on a HiDPI screen (run with QT_SCALE_FACTOR=2): the back buffer and the
// mini-map in device pixels, clicks and the scroll in logical ones.

#include <cmath>

#include "edit/CSelection.h"
#include "gui/CMiniMapImage.h"
#include "gui/CMiniMapWidget.h"
#include "qt/MapViewFixture.h"

namespace {

class MapViewHiDpi : public MapViewTest {};

TEST_F(MapViewHiDpi, BackBufferIsInDevicePixelsAndClicksStayLogical) {
    Window();
    const qreal ratio = Port()->devicePixelRatioF();
    if (ratio == 1) GTEST_SKIP() << "needs a device pixel ratio above 1 (QT_SCALE_FACTOR=2)";
    LoadSampleIn800x600();

    const QImage& buffer = MapView().BackBuffer();
    EXPECT_EQ(buffer.devicePixelRatio(), ratio);
    EXPECT_EQ(buffer.size(), QSize(static_cast<int>(std::ceil(800 * ratio)), static_cast<int>(std::ceil(600 * ratio))));
    EXPECT_EQ(View().ClientWidth(), 800);

    // A click on a point of interest's logical position selects it.
    UseTool(CToolBox::kSelect);
    CRgn* poi = Labelled(KIND_POI, "Szpital");
    ASSERT_NE(poi, nullptr);
    Click(ScreenOfOrigin(*poi));
    ASSERT_EQ(Window().Selection().Count(), 1u);
    EXPECT_EQ(Window().Selection()[0].region, poi);

    // The icon is drawn where the click found it: its pixels in the buffer sit around the
    // device position of the point, not around the logical one.
    const QPoint logical = ScreenOfOrigin(*poi);
    const QPoint device(static_cast<int>(logical.x() * ratio), static_cast<int>(logical.y() * ratio));
    int coloured = 0;
    for (int dy = -8; dy <= 8; ++dy)
        for (int dx = -8; dx <= 8; ++dx) coloured += (buffer.pixel(device.x() + dx, device.y() + dy) & 0xffffff) != 0xffffff;
    EXPECT_GT(coloured, 20);

    const QImage mini = MapView().MiniMap()->findChild<CMiniMapImage*>()->Image();
    EXPECT_EQ(mini.devicePixelRatio(), ratio);
}

}  // namespace
