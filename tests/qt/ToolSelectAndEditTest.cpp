#include "qt/MapViewFixture.h"

#include <QApplication>
#include <QPointer>

#include "app/CommandIds.h"
#include "app/tools/SPopupMenu.h"
#include "edit/CSelection.h"
#include "edit/CUndoStack.h"
#include "gui/dialogs/CImagePropertiesDialog.h"
#include "gui/dialogs/CLabelEditor.h"
#include "gui/dialogs/CReadOnlyTextBox.h"
#include "model/CRasterImage.h"
#include "qt/MainWindowFixture.h"
#include "gui/dialogs/CObjectDialogs.h"
#include "gui/tools/CToolPopupMenu.h"
#include "qt/RealInput.h"

namespace {

class ToolSelectInWindow : public MapViewTest {
protected:
    void SetUp() override {
        MapViewTest::SetUp();
        LoadSampleIn800x600();
        UseTool(CToolBox::kSelect);
        petrol = Labelled(KIND_POI, "Stacja Paliw");
        hospital = Labelled(KIND_POI, "Szpital");
        road = Labelled(KIND_POLYLINE, "Forest Road");
        ASSERT_NE(petrol, nullptr);
        ASSERT_NE(hospital, nullptr);
        ASSERT_NE(road, nullptr);
    }
    CSelection& Selection() { return Window().Selection(); }
    // The middle of a road's segment, where only the road is hit.
    QPoint OnRoad(size_t segment) {
        const auto& points = road->Elements()[0].points;
        return (ScreenOf(points[segment]) + ScreenOf(points[segment + 1])) / 2;
    }

    // Chooses the open menu's entry with a click on it, which closes the menu as well.
    void Choose(int id) {
        const QPointer<CToolPopupMenu> menu = MapView().Popup();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->isVisible());
        RealInput::Click(*menu, menu->actionGeometry(menu->Item(id)).center());
        EXPECT_TRUE(menu == nullptr || !menu->isVisible());
    }

    CRgn* petrol = nullptr;
    CRgn* hospital = nullptr;
    CRgn* road = nullptr;
};

TEST_F(ToolSelectInWindow, ClicksSelectShiftAddsAndDeleteUndoesInOneStep) {
    Click(ScreenOfOrigin(*petrol));
    ASSERT_EQ(Selection().Count(), 1u);
    EXPECT_EQ(Selection()[0].region, petrol);
    EXPECT_TRUE(Enabled(ID_DELETE));

    Click(ScreenOfOrigin(*hospital), Qt::ShiftModifier);
    ASSERT_EQ(Selection().Count(), 2u);
    EXPECT_EQ(Selection()[1].region, hospital);
    // A selected object clicked without Shift keeps the whole selection.
    Click(ScreenOfOrigin(*petrol));
    EXPECT_EQ(Selection().Count(), 2u);

    Window().RunCommand(ID_DELETE);
    EXPECT_TRUE(petrol->IsDeleted());
    EXPECT_TRUE(hospital->IsDeleted());
    EXPECT_TRUE(Selection().IsEmpty());
    Window().RunCommand(ID_UNDO);
    EXPECT_FALSE(petrol->IsDeleted());
    EXPECT_FALSE(hospital->IsDeleted());
    EXPECT_EQ(Selection().Count(), 2u);
    EXPECT_FALSE(Window().History().HasUndo());
}

TEST_F(ToolSelectInWindow, ControlSelectsOnlyThePointHit) {
    Click(ScreenOfOrigin(*petrol), Qt::ControlModifier);
    ASSERT_EQ(Selection().Count(), 1u);
    EXPECT_EQ(Selection()[0].region, petrol);
    EXPECT_EQ(Selection()[0].origin, 0);
}

TEST_F(ToolSelectInWindow, TheRegionMenuOpensWithItsDefaultAndTheStatesOfTheSelection) {
    RightClick(OnRoad(2));
    ASSERT_EQ(Selection().Count(), 1u);
    ASSERT_EQ(Selection()[0].region, road);
    CToolPopupMenu* menu = MapView().Popup();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->objectName(), "<RGN>");
    EXPECT_EQ(menu->defaultAction(), menu->Item(ID_PROPERTIES));
    EXPECT_TRUE(menu->Item(ID_RENAME)->isEnabled());
    const QPointer<CToolPopupMenu> first = menu;
    RealInput::Key(Qt::Key_Escape);
    EXPECT_TRUE(first == nullptr || !first->isVisible());

    Click(ScreenOfOrigin(*petrol), Qt::ShiftModifier);
    RightClick(OnRoad(2));
    menu = MapView().Popup();
    ASSERT_NE(menu, nullptr);
    for (const int id : {int{ID_RENAME}, int{ID_CHANGE_TYPE}, ID_TOOL_FIRST + 3, int{ID_PROPERTIES}})
        EXPECT_FALSE(menu->Item(id)->isEnabled()) << id;
    EXPECT_TRUE(menu->Item(ID_DELETE)->isEnabled());

    // Its commands go to the main window: Delete removes both.
    Choose(ID_DELETE);
    EXPECT_TRUE(road->IsDeleted());
    EXPECT_TRUE(petrol->IsDeleted());
}

// Rename from the road's menu, chosen and typed with the keys: the editor opens beside
// the click with room for twenty characters even though the road has no label.
TEST_F(ToolSelectInWindow, RenameOpensBesideTheClickWideEnoughForTwentyCharacters) {
    road->label.clear();
    road->flags &= ~RGN_LABEL_PLACED;
    ASSERT_TRUE(RealInput::Activate(Window()));
    const QPoint click = OnRoad(2);
    RealInput::Click(*Port(), click, Qt::RightButton);
    ASSERT_NE(MapView().Popup(), nullptr);
    ASSERT_TRUE(MapView().Popup()->isVisible());
    RealInput::Key(Qt::Key_N);

    const CLabelEditor& editor = Window().ObjectDialogs().LabelEditor();
    ASSERT_TRUE(editor.IsActive());
    EXPECT_EQ(QApplication::focusWidget(), &editor);
    EXPECT_EQ(editor.x(), click.x() + 8);
    EXPECT_NEAR(editor.geometry().center().y(), click.y(), 1);
    EXPECT_GE(editor.width(), editor.fontMetrics().horizontalAdvance(QString(20, u'x')));

    RealInput::Type("Nowa Droga");
    RealInput::Key(Qt::Key_Return);
    EXPECT_EQ(road->label, "Nowa Droga");
}

// An image's properties open from a double click on it and from its menu's Properties.
TEST_F(ToolSelectInWindow, AnImageShowsItsPropertiesOnDoubleClickAndFromItsMenu) {
    const std::string calibration = TempFile("scan.map", "MMPXY,1,0,0\r\nMMPLL,1,19.4,49.6\r\n");
    CRasterImage& image = Window().Document().NewImage();
    image.rect = Window().Document().bounds;
    image.picture = std::make_shared<const CImageBuffer>(64, 32);
    image.path = calibration;
    Window().Redraw();
    // A place where the image is what a click hits.
    std::optional<QPoint> at;
    for (int y = 40; y < 560 && !at; y += 10)
        for (int x = 200; x < 760 && !at; x += 10)
            if (MapView().Hits().HitTestAt(View(), x, y).image == &image) at = QPoint(x, y);
    ASSERT_TRUE(at);

    ASSERT_TRUE(RealInput::Activate(Window()));
    QString seen;
    CModalAnswerer answer([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<CImagePropertiesDialog*>(modal))
            seen = dialog->FieldText("File name:") + "|" + dialog->FieldText("Size:") + "|" + dialog->TextBox().toPlainText();
        CModalAnswerer::Escape()(modal);
    });
    RealInput::DoubleClick(*Port(), *at);
    const QString expected = QString::fromStdString(calibration) + "|64 x 32 pixels|Point 1: pixel (0, 0) at 19.400000, 49.600000\n";
    EXPECT_EQ(seen, expected);

    seen.clear();
    RealInput::Click(*Port(), *at, Qt::RightButton);
    ASSERT_NE(MapView().Popup(), nullptr);
    EXPECT_EQ(MapView().Popup()->objectName(), "<IMAGE>");
    RealInput::Key(Qt::Key_P);
    const QDeadlineTimer deadline(5000);
    while (seen.isEmpty() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(seen, expected);
}

TEST_F(ToolSelectInWindow, MovePointsFromTheMenuThenDraggingAVertexMovesExactlyIt) {
    RightClick(OnRoad(2));
    ASSERT_NE(MapView().Popup(), nullptr);
    Choose(ID_TOOL_FIRST + 3);
    ASSERT_EQ(MapView().Tools().Current(), CToolBox::kMovePoints);
    EXPECT_TRUE(Checked(ID_TOOL_FIRST + 3));

    const CPointList before = road->Elements()[0].points;
    // An inner vertex that the mini-map does not cover.
    size_t moved = 1;
    while (moved + 1 < before.size() && UnderMiniMap(ScreenOf(before[moved]))) ++moved;
    ASSERT_LT(moved + 1, before.size());
    const QPoint from = ScreenOf(before[moved]);
    const QPoint to = from + QPoint(25, 15);
    Press(from);
    EXPECT_EQ(MapView().CurrentCursor(), EToolCursor::DragPoint);
    Move(from + QPoint(10, 5));
    Move(to);
    Release(to);

    CPointList expected = before;
    expected.Set(moved, View().ToMap(to.x(), to.y()));
    EXPECT_EQ(road->Elements()[0].points, expected);
    Window().RunCommand(ID_UNDO);
    EXPECT_EQ(road->Elements()[0].points, before);
}

TEST_F(ToolSelectInWindow, ADoubleClickAsksForThePropertiesOfTheFirstItem) {
    class CDialogs final : public IObjectDialogs {
    public:
        void ShowObjectProperties(const CHitItem& item) override { shown.push_back(item.region); }
        std::vector<const CRgn*> shown;
    } dialogs;
    Window().SetObjectDialogs(&dialogs);
    const QPoint p = ScreenOfOrigin(*petrol);
    RealInput::DoubleClick(*Port(), p);
    EXPECT_EQ(dialogs.shown, (std::vector<const CRgn*>{petrol}));

    // The Properties command wants exactly one item.
    Window().RunCommand(ID_PROPERTIES);
    EXPECT_EQ(dialogs.shown.size(), 2u);
    Click(ScreenOfOrigin(*hospital), Qt::ShiftModifier);
    Window().RunCommand(ID_PROPERTIES);
    EXPECT_EQ(dialogs.shown.size(), 2u);
    Window().SetObjectDialogs(nullptr);
}

TEST_F(ToolSelectInWindow, EscapeClearsTheSelectionThenCancelsTheTool) {
    Click(ScreenOfOrigin(*petrol));
    UseTool(CToolBox::kAffine);
    Click({300, 300});
    ASSERT_TRUE(MapView().Tools().Affine().pairs[0].set);
    ASSERT_NE(RealInput::KeyWindow(), nullptr);
    RealInput::Key(Qt::Key_Escape);
    EXPECT_TRUE(Selection().IsEmpty());
    EXPECT_FALSE(MapView().Tools().Affine().pairs[0].set);
}

}  // namespace
