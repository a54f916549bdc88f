// Finding one's way on the map through real input: the wheel, the zoom and redo keys, the
// Search and Go to dialogs.

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <cmath>

#include "edit/CSelection.h"
#include "gui/dialogs/CGoToDialog.h"
#include "gui/dialogs/CSearchDialog.h"
#include "qt/MapViewFixture.h"
#include "qt/RealInput.h"

namespace {

class MapViewFindAndZoom : public MapViewTest {
protected:
    // A wheel turn over the view as the window system delivers it: to the top-level
    // window, which hands it to the widget under the pointer.
    void Wheel(QPoint at, int angle, Qt::KeyboardModifiers keys = {}) {
        RealInput::Wheel(*Port(), at, QPoint(0, angle), keys);
    }
    // The map point under a window pixel, from the scroll in degrees: ToMap reads the
    // pixel offsets, which are truncated, and may be a pixel off either way.
    point_t MapAt(QPoint p) {
        const CMapLockGuard lock(MapLock());
        const rect_t& r = View().MapRect();
        return {r.x0 + View().ScrollX() + static_cast<float>(p.x()) / View().PixelsPerDegreeX(),
                r.y0 + View().ScrollY() + static_cast<float>(View().ClientHeight() - p.y()) / View().PixelsPerDegreeY()};
    }
    // Keys go to the window that has the keyboard, through the shortcut machinery as typing does.
    void Key(int key, Qt::KeyboardModifiers keys = {}) {
        RealInput::Key(static_cast<Qt::Key>(key), keys);
        QCoreApplication::processEvents();
    }
    void Type(const QString& text) {
        RealInput::Type(text);
        QCoreApplication::processEvents();
    }
    // Window pixels per metre of ground near the map's middle, for distances on screen.
    QPoint CentreOfView() { return {Port()->width() / 2, Port()->height() / 2}; }
};

TEST_F(MapViewFindAndZoom, TheWheelZoomsAtThePointerFromTheFullExtentOn) {
    LoadSampleIn800x600();
    ASSERT_TRUE(RealInput::Activate(Window()));
    const QPoint at(250, 180);
    const point_t before = MapAt(at);
    float scale = View().Scale();

    // In: away from oneself. The map point under the pointer stays within a pixel.
    for (int notch = 0; notch < 3; ++notch) {
        Wheel(at, 120);
        EXPECT_LT(View().Scale(), scale) << notch;
        scale = View().Scale();
        const point_t now = MapAt(at);
        EXPECT_NEAR(now.x, before.x, 0.5f / View().PixelsPerDegreeX()) << notch;
        EXPECT_NEAR(now.y, before.y, 0.5f / View().PixelsPerDegreeY()) << notch;
    }
    // Half notches from a touchpad add up to one.
    Wheel(at, 60);
    EXPECT_FLOAT_EQ(View().Scale(), scale);
    Wheel(at, 60);
    EXPECT_LT(View().Scale(), scale);
    scale = View().Scale();
    Wheel(at, -120);
    EXPECT_GT(View().Scale(), scale);

    // With Ctrl the wheel scrolls as before: the scale stays.
    scale = View().Scale();
    const int32_t scrollY = View().ScrollPosY();
    Wheel(at, -120, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(View().Scale(), scale);
    EXPECT_NE(View().ScrollPosY(), scrollY);
}

// A touchpad pinch as the window system hands it to the window: begin, two spreads of the
// fingers, end. The scale follows the fingers from the start and the pointer's map point stays.
TEST_F(MapViewFindAndZoom, APinchZoomsAtTheFingers) {
    LoadSampleIn800x600();
    const QPoint at(500, 350);
    const point_t before = MapAt(at);
    const float start = View().Scale();
    const auto send = [&](Qt::NativeGestureType type, qreal value) { RealInput::Pinch(*Port(), at, type, value); };
    send(Qt::BeginNativeGesture, 0);
    send(Qt::ZoomNativeGesture, 0.25);
    send(Qt::ZoomNativeGesture, 0.6);
    send(Qt::EndNativeGesture, 0);
    // Spread to 1.25 x 1.6 = 2 times: half the scale, made nice.
    EXPECT_NEAR(View().Scale(), start / 2, start * 0.02f);
    const point_t now = MapAt(at);
    EXPECT_NEAR(now.x, before.x, 0.5f / View().PixelsPerDegreeX());
    EXPECT_NEAR(now.y, before.y, 0.5f / View().PixelsPerDegreeY());
}

TEST_F(MapViewFindAndZoom, PlainAndCtrlZoomKeysAndCtrlShiftZRedo) {
    LoadSampleIn800x600();
    ASSERT_TRUE(RealInput::Activate(Window()));
    struct SCase {
        int key;
        Qt::KeyboardModifiers keys;
        bool in;
    };
    const SCase cases[] = {{Qt::Key_Plus, {}, true},   {Qt::Key_Equal, {}, true},  {Qt::Key_Minus, {}, false},
                           {Qt::Key_Plus, Qt::ControlModifier, true}, {Qt::Key_Minus, Qt::ControlModifier, false}};
    for (const SCase& c : cases) {
        const float scale = View().Scale();
        Key(c.key, c.keys);
        if (c.in)
            EXPECT_LT(View().Scale(), scale) << c.key;
        else
            EXPECT_GT(View().Scale(), scale) << c.key;
    }

    // Delete a point of interest, undo, then redo with Ctrl+Shift+Z.
    CRgn* poi = Labelled(KIND_POI, "Szpital");
    ASSERT_NE(poi, nullptr);
    Window().ShowFoundObject(*poi);
    Key(Qt::Key_Delete);
    ASSERT_TRUE(poi->IsDeleted());
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_FALSE(poi->IsDeleted());
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(poi->IsDeleted());
}

TEST_F(MapViewFindAndZoom, SearchListsMatchesAsOneTypesAndShowsTheChosenOne) {
    LoadSampleIn800x600();
    ASSERT_TRUE(RealInput::Activate(Window()));
    Key(Qt::Key_F, Qt::ControlModifier);
    CSearchDialog& dialog = Window().SearchDialog();
    ASSERT_TRUE(dialog.isVisible());
    ASSERT_EQ(QApplication::focusWidget(), &dialog.Field());

    // The town's area and its city point, whatever the case.
    Type("KARTEO");
    EXPECT_EQ(dialog.Results().topLevelItemCount(), 2);
    EXPECT_EQ(dialog.Results().topLevelItem(0)->text(0), "Karteo Dolne");
    Type(" x");
    EXPECT_EQ(dialog.Results().topLevelItemCount(), 0);
    EXPECT_EQ(dialog.Summary().text(), "Nothing found");

    Key(Qt::Key_A, Qt::ControlModifier);  // typed over
    Type("kosciol");
    ASSERT_EQ(dialog.Results().topLevelItemCount(), 1);
    EXPECT_EQ(dialog.Results().topLevelItem(0)->text(2), "POI");
    Key(Qt::Key_Return);
    CRgn* church = Labelled(KIND_POI, "Kosciol Sw Jana");
    ASSERT_EQ(Window().Selection().Count(), 1u);
    EXPECT_EQ(Window().Selection()[0].region, church);
    EXPECT_LE(View().Scale(), 12.5f);
    const QPoint shown = ScreenOfOrigin(*church);
    EXPECT_LE(std::abs(shown.x() - CentreOfView().x()), 1);
    EXPECT_LE(std::abs(shown.y() - CentreOfView().y()), 1);

    // F3 walks the results: "karteo" again, the second of the two after the first.
    Key(Qt::Key_A, Qt::ControlModifier);  // typed over
    Type("karteo");
    Key(Qt::Key_Return);
    const CRgn* first = Window().Selection()[0].region;
    Key(Qt::Key_F3);
    ASSERT_EQ(Window().Selection().Count(), 1u);
    EXPECT_NE(Window().Selection()[0].region, first);
    Key(Qt::Key_F3);
    EXPECT_EQ(Window().Selection()[0].region, first);
}

TEST_F(MapViewFindAndZoom, SearchForgetsResultsOfAMapThatIsGone) {
    LoadSampleIn800x600();
    ASSERT_TRUE(RealInput::Activate(Window()));
    Key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(RealInput::Activate(Window().SearchDialog()));
    Type("szpital");
    ASSERT_EQ(Window().SearchDialog().Results().topLevelItemCount(), 1);
    // A new map frees the regions the results named; the next F3 searches the new map.
    Window().RunCommand(ID_NEW);
    Window().SearchDialog().ShowNext();
    EXPECT_EQ(Window().SearchDialog().Results().topLevelItemCount(), 0);
    EXPECT_TRUE(Window().Selection().IsEmpty());
}

TEST_F(MapViewFindAndZoom, GoToCentresTheViewOnATypedPositionAndRefusesNonsense) {
    LoadSampleIn800x600();
    ASSERT_TRUE(RealInput::Activate(Window()));
    Key(Qt::Key_G, Qt::ControlModifier);
    CGoToDialog& dialog = Window().GoToDialog();
    ASSERT_TRUE(dialog.isVisible());
    ASSERT_EQ(QApplication::focusWidget(), &dialog.Field());

    Type("Karteo");
    Key(Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.Message().text().isEmpty());
    EXPECT_FALSE(Window().MapView()->Mark());

    Key(Qt::Key_A, Qt::ControlModifier);  // over what was typed
    Type(QString::fromUtf8("N49\u00b031.2' E19\u00b025.2'"));
    Key(Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    const point_t wanted{19.42, 49.52};
    ASSERT_TRUE(Window().MapView()->Mark());
    EXPECT_EQ(*Window().MapView()->Mark(), wanted);
    const QPoint shown = ScreenOf(wanted);
    EXPECT_LE(std::abs(shown.x() - CentreOfView().x()), 1);
    EXPECT_LE(std::abs(shown.y() - CentreOfView().y()), 1);

    // The keyboard is back in the main window, where Escape takes the mark away.
    QCoreApplication::processEvents();
    EXPECT_EQ(QGuiApplication::focusWindow(), Window().windowHandle());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Window().MapView()->Mark());
}

}  // namespace
