#include "qt/MapViewFixture.h"

#include <QLabel>
#include <QToolButton>

#include "gui/CMiniMapWidget.h"
#include "qt/RealInput.h"

namespace {

class MapViewMiniMap : public MapViewTest {
protected:
    CMiniMapWidget& MiniMap() { return *MapView().MiniMap(); }
    // A map on the equator twice as wide as high, fitted into an 800 x 600 view.
    void LoadWideMap() {
        Window();
        SizeViewTo(800, 600);
        // One road from the south-west corner to the north-east corner.
        Load({TempFile("wide.txt", "[IMG ID]\nID=1\nName=Wide\nLevels=2\nLevel0=24\nLevel1=22\n"
                                   "Zoom0=0\nZoom1=1\n[END-IMG ID]\n"
                                   "[RGN40]\nType=0x01\nData0=(-1.00000,-2.00000),(1.00000,2.00000)\n[END]\n")});
        ASSERT_EQ(View().ExtentWidth(), 2 * View().ExtentHeight()) << ErrorLog().Text();
    }
};

TEST_F(MapViewMiniMap, ItIsShownEmptyUntilAMapIsLoaded) {
    EXPECT_TRUE(MiniMap().isVisible());
    EXPECT_EQ(MiniMap().Caption()->text(), "Mini map");
    EXPECT_EQ(MiniMap().ImageArea()->size(), QSize(1, 1));
    EXPECT_TRUE(Checked(ID_SHOW_MINIMAP));
}

TEST_F(MapViewMiniMap, TheImageOfAWideMapIsTwoHundredByOneHundredAndShowsIt) {
    LoadWideMap();
    EXPECT_EQ(MiniMap().ImageArea()->size(), QSize(200, 100));
    EXPECT_EQ(MiniMap().ImageArea()->Image().size(), QSize(200, 100));
    // The map shrunk: white but along its road's diagonal.
    const QImage& image = MiniMap().ImageArea()->Image();
    int marked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == QColor(Qt::white)) continue;
            ++marked;
            EXPECT_NEAR(y, 100 - x / 2, 4) << x;
        }
    EXPECT_GT(marked, 150);

    // New empties it again.
    Window().RunCommand(ID_NEW);
    EXPECT_EQ(MiniMap().ImageArea()->size(), QSize(1, 1));
}

TEST_F(MapViewMiniMap, AClickCentresTheViewThere) {
    LoadWideMap();
    {
        const CMapLockGuard lock(MapLock());
        View().ZoomAtCenter(View().Scale() / 4);
    }
    // A quarter across and a quarter down: longitude -1, latitude 0.5.
    ActivateWindow();
    RealInput::Click(*MiniMap().ImageArea(), {51, 26});
    const point_t centre = View().ToMap(400, 300);
    EXPECT_NEAR(centre.x, -1, 2 / View().PixelsPerDegreeX() * 200 / 100);
    EXPECT_NEAR(centre.y, 0.5, 2 / View().PixelsPerDegreeY() * 200 / 100);
    // The view was rendered there.
    EXPECT_EQ(MapView().horizontalScrollBar()->value(), View().ScrollPosX());
    EXPECT_TRUE(MapView().horizontalScrollBar()->isEnabled());
}

TEST_F(MapViewMiniMap, ClosingItUnchecksTheMenuAndItStaysClosedAfterARestart) {
    ActivateWindow();
    RealInput::Click(*MiniMap().CloseButton(), MiniMap().CloseButton()->rect().center());
    EXPECT_FALSE(MiniMap().isVisible());
    EXPECT_FALSE(Checked(ID_SHOW_MINIMAP));

    m_window.reset();
    EXPECT_FALSE(MiniMap().isVisible());
    EXPECT_FALSE(Checked(ID_SHOW_MINIMAP));
    Window().RunCommand(ID_SHOW_MINIMAP);
    EXPECT_TRUE(MiniMap().isVisible());
    EXPECT_TRUE(Checked(ID_SHOW_MINIMAP));
}

TEST_F(MapViewMiniMap, ItsPlaceIsKeptAndItIsMovedBackIntoAShrinkingView) {
    Window();
    SizeViewTo(800, 600);
    // Dragged by its caption.
    ActivateWindow();
    const QPoint grab(20, 5);
    RealInput::Drag(MiniMap(), grab, grab + QPoint(600, 400));
    EXPECT_EQ(MiniMap().pos(), QPoint(600, 400));
    EXPECT_EQ(m_settings.Get(kMiniMapX), 600u);
    EXPECT_EQ(m_settings.Get(kMiniMapY), 400u);

    m_window.reset();
    EXPECT_EQ(MiniMap().pos(), QPoint(600, 400));
    const QSize size = MiniMap().size();
    SizeViewTo(650, 300);
    EXPECT_EQ(MiniMap().pos(), QPoint(650 - size.width(), 300 - size.height()));
    EXPECT_EQ(MiniMap().size(), size);
    EXPECT_EQ(m_settings.Get(kMiniMapX), static_cast<uint32_t>(MiniMap().x()));
}

// Dragged by its caption as the mouse does it, through the window, past every edge.
TEST_F(MapViewMiniMap, ItCannotBeDraggedOutOfTheView) {
    Window();
    SizeViewTo(800, 600);
    ActivateWindow();
    QWidget* port = MapView().viewport();
    const QSize size = MiniMap().size();
    const QPoint grab(20, 5);  // on the caption
    struct SCase {
        QPoint to;
        QPoint expected;
    };
    const SCase cases[] = {
        {{-300, -200}, {0, 0}},
        {{2000, 1500}, {800 - size.width(), 600 - size.height()}},
        {{-50, 1500}, {0, 600 - size.height()}},
        {{300, 200}, {300, 200}},
    };
    for (const SCase& c : cases) {
        const QPoint from = MiniMap().pos() + grab;
        DragLeft(from, c.to + grab);
        EXPECT_EQ(MiniMap().pos(), c.expected) << c.to.x() << "," << c.to.y();
        EXPECT_TRUE(port->rect().contains(MiniMap().geometry()));
    }
}

}  // namespace
