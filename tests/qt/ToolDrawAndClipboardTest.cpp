#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include "gui/CStatusBarWidget.h"
#include "gui/dialogs/CChangeTypeDialog.h"
#include "gui/dialogs/CLabelEditor.h"
#include "gui/dialogs/CObjectDialogs.h"
#include "gui/dialogs/CObjectPropertiesDialog.h"
#include "model/Labels.h"
#include "qt/CQtClipboard.h"
#include "qt/MapViewFixture.h"
#include "qt/RealInput.h"

namespace {

class ToolDrawAndClipboard : public MapViewTest {
protected:
    void SetUp() override {
        MapViewTest::SetUp();
        LoadSampleIn800x600();
    }
    // Keys as the window system delivers them: to the window that has the keyboard.
    static void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
        ASSERT_NE(RealInput::KeyWindow(), nullptr);
        RealInput::Key(static_cast<Qt::Key>(key), modifiers);
    }
    size_t RegionCount() {
        const CMapLockGuard lock(MapLock());
        size_t n = 0;
        for (const CRgnList& list : Window().Document().rgns)
            list.ForEach([&](const CRgn& r) { n += r.IsDeleted() ? 0 : 1; });
        return n;
    }
    CRgn* LastRegion() { return Window().Document().lastInFile; }
};

TEST_F(ToolDrawAndClipboard, ALineDrawnWithTheMouseAndKeysTakesItsTypeFromTheListAndItsLabelFromTheEditor) {
    Window().RunCommand(ID_DRAW_POLYLINE);
    EXPECT_TRUE(Checked(ID_DRAW_POLYLINE));
    const size_t before = RegionCount();
    // Below the mini-map, which takes the clicks in the view's top left corner.
    Click({100, 280});
    Click({200, 260});
    Move({300, 260});
    EXPECT_TRUE(Window().StatusBarWidget()->ToolText().startsWith(QStringLiteral("Segment: "))) << Window().StatusBarWidget()->ToolText().toStdString();
    Click({300, 260});
    Key(Qt::Key_Backspace);  // takes (300, 260) back
    Click({320, 290});

    // The type list answers by its keys: the code typed into the list, then OK.
    CModalAnswerer answer([](QWidget* modal) {
        auto* dialog = qobject_cast<CChangeTypeDialog*>(modal);
        if (dialog == nullptr) return;
        if (!RealInput::Activate(*dialog)) return;
        if (!RealInput::TabTo(dialog->List())) return;
        RealInput::Type(QStringLiteral("0x0006"));
        RealInput::Click(dialog->OkButton(), dialog->OkButton().rect().center());
    });
    Key(Qt::Key_Return);
    ASSERT_EQ(answer.texts.size(), 1u);
    EXPECT_EQ(answer.texts[0], QStringLiteral("Change region type"));
    ASSERT_EQ(RegionCount(), before + 1);
    CRgn& road = *LastRegion();
    EXPECT_EQ(road.typeCode, 0x06);
    ASSERT_EQ(road.Elements().size(), 1u);
    EXPECT_EQ(road.Elements()[0].points.size(), 3u);

    // The label editor has the focus on the new road once the main window is active
    // again, as the window manager makes it when the dialog closes.
    ASSERT_TRUE(RealInput::Activate(Window()));
    ASSERT_EQ(QApplication::focusWidget(), &Window().ObjectDialogs().LabelEditor());
    RealInput::Type(QStringLiteral("Nowa"));
    Key(Qt::Key_Return);
    EXPECT_EQ(road.label, "Nowa");
    EXPECT_EQ(Text(ID_UNDO).toStdString().rfind("Undo rename [", 0), 0u);
    Window().RunCommand(ID_UNDO);
    Window().RunCommand(ID_UNDO);
    EXPECT_EQ(RegionCount(), before);
}

TEST_F(ToolDrawAndClipboard, CopyAndPasteGoThroughTheSystemClipboardAsPolishText) {
    UseTool(CToolBox::kSelect);
    CRgn* poi = Labelled(KIND_POI, "Szpital");
    ASSERT_NE(poi, nullptr);
    Click(ScreenOfOrigin(*poi));
    ASSERT_EQ(Window().Selection().Count(), 1u);
    EXPECT_TRUE(Enabled(ID_COPY));
    Key(Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(QString::fromLatin1(CQtClipboard::kMimeType)));
    EXPECT_TRUE(data->text().contains(QStringLiteral("[RGN10]"))) << data->text().toStdString();
    EXPECT_TRUE(data->text().contains(QStringLiteral("Label=Szpital")));

    const size_t before = RegionCount();
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(RegionCount(), before + 1);
    const CRgn& copy = *LastRegion();
    EXPECT_EQ(copy.label, "Szpital");
    EXPECT_EQ(copy.Origins().at(0).point, poi->Origins().at(0).point);
    EXPECT_EQ(Window().Selection()[0].region, &copy);

    // Text from a text editor pastes too.
    QGuiApplication::clipboard()->setText(QStringLiteral("[RGN10]\nType=0x2f01\nLabel=Stacja\nData0=(49.51,19.42)\n[END]\n"));
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(RegionCount(), before + 2);
    EXPECT_EQ(LastRegion()->label, "Stacja");
    EXPECT_EQ(Text(ID_UNDO).toStdString(), "Undo paste [" + RegionDescription(*LastRegion()) + "]\tCtrl+Z");

    // Paste at pointer: the copy's first point under the mouse.
    const QPoint pointer{300, 200};
    QCursor::setPos(Port()->mapToGlobal(pointer));
    Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(RegionCount(), before + 3);
    {
        const CMapLockGuard lock(MapLock());
        const point_t expected = View().ToMap(pointer.x(), pointer.y());
        EXPECT_NEAR(LastRegion()->Elements().at(0).points.at(0).x, expected.x, 1e-9);
        EXPECT_NEAR(LastRegion()->Elements().at(0).points.at(0).y, expected.y, 1e-9);
    }

    // Cut takes the copy away as one undo step.
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(RegionCount(), before + 2);
}

}  // namespace

namespace {

// The row of the key in the key editor's table, or -1.
int RowOfKey(const QTableWidget& table, const QString& name) {
    for (int row = 0; row < table.rowCount(); ++row)
        if (table.item(row, 0) != nullptr && table.item(row, 0)->text() == name) return row;
    return -1;
}

TEST_F(ToolDrawAndClipboard, TheKeyEditorChangesAndAddsKeysOfTheSelectedRegionsByTheKeyboard) {
    UseTool(CToolBox::kSelect);
    CRgn* hospital = Labelled(KIND_POI, "Szpital");
    CRgn* school = Labelled(KIND_POI, "Szkola");
    ASSERT_NE(hospital, nullptr);
    ASSERT_NE(school, nullptr);
    Click(ScreenOfOrigin(*hospital));
    Click(ScreenOfOrigin(*school), Qt::ShiftModifier);
    ASSERT_EQ(Window().Selection().Count(), 2u);

    QString problem;
    CModalAnswerer answer([&](QWidget* modal) {
        auto* dialog = qobject_cast<CObjectPropertiesDialog*>(modal);
        if (dialog == nullptr || dialog->KeyList() == nullptr) {
            problem = QStringLiteral("no key editor");
            if (modal != nullptr) modal->close();
            return;
        }
        QTableWidget& table = *dialog->KeyList();
        // The two differ in their labels: the row is there, empty.
        const int label = RowOfKey(table, QStringLiteral("Label"));
        if (label < 0 || !table.item(label, 1)->text().isEmpty()) problem = QStringLiteral("label row");
        // A new key: its name, Tab, its value, typed into the dialog made active as a
        // window manager makes it.
        if (!RealInput::Activate(*dialog)) {
            problem = QStringLiteral("the dialog never became active");
            dialog->reject();
            return;
        }
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("&Add key")) RealInput::Click(*button, button->rect().center());
        RealInput::Type(QStringLiteral("CityName"));
        RealInput::Key(Qt::Key_Tab);
        RealInput::Type(QStringLiteral("Karteo Dolne"));
        // OK while the cell is still being edited takes its text too.
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("OK") || button->text() == QStringLiteral("&OK"))
                RealInput::Click(*button, button->rect().center());
        if (dialog->isVisible()) {
            problem = QStringLiteral("the dialog stayed open");
            dialog->reject();
        }
    });
    Window().RunCommand(ID_EDIT_KEYS);
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    for (const CRgn* r : {hospital, school})
        EXPECT_EQ(r->keys.Get("CityName"), std::optional<std::string_view>("Karteo Dolne")) << r->label;
    EXPECT_EQ(hospital->label, "Szpital");
    EXPECT_EQ(Text(ID_UNDO), QStringLiteral("Undo edit keys [multiple objects]\tCtrl+Z"));
    Window().RunCommand(ID_UNDO);
    EXPECT_FALSE(hospital->keys.Has("CityName"));
}

}  // namespace
