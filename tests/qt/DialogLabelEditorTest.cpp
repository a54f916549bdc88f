#include <gtest/gtest.h>

#include <QTest>

#include <string>

#include "core/edit/EditTestSupport.h"
#include "core/formats/polish/CTempFolder.h"
#include "edit/CSelection.h"
#include "edit/CUndoStack.h"
#include "gui/dialogs/CLabelEditor.h"
#include "io/CErrorLog.h"
#include "io/CFileFormat.h"
#include "model/CMap.h"
#include "qt/RealInput.h"
#include "view/CMapView.h"

namespace {

// A loaded map shown in a stand-in map view of 800 by 600 pixels, the river selected.
class LabelEditor : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterAllFileFormats(); }

    void SetUp() override {
        ErrorLog().ClearLog();
        const std::string path = folder.Write(
            "map.txt", "[IMG ID]\r\nName=t\r\nCodePage=1250\r\nLevels=2\r\nLevel0=24\r\nLevel1=22\r\n[END-IMG ID]\r\n\r\n"
                       "[RGN40]\r\nType=0x1f\r\nLabel=Wis\xb3oka\r\nData0=(50.0,20.0),(50.1,20.1)\r\n[END]\r\n\r\n"
                       "[RGN80]\r\nType=0x3c\r\nData0=(50.0,20.0),(50.1,20.1),(50.0,20.1)\r\n[END]\r\n");
        bool native = false;
        ASSERT_TRUE(LoadFile(path, map, native));
        river = map.rgns[KIND_POLYLINE].First();
        lake = map.rgns[KIND_POLYGON].First();
        mapView.resize(800, 600);
        view.SetClientSize(800, 600);
        view.ZoomToFullMap();
        // A press on the map view takes the keyboard from the editor, as the real view's does.
        mapView.setFocusPolicy(Qt::ClickFocus);
        ASSERT_TRUE(RealInput::Activate(mapView));
        Select(*river);
    }

    void Select(CRgn& rgn) { selection.Assign({CHitItem{&map.rgns[rgn.kind], &rgn, -1, -1, nullptr}}); }
    // Begins on the region, types the text over the selected label and ends with the key.
    void Rename(CRgn& rgn, const QString& text, Qt::Key key) {
        ASSERT_TRUE(editor.Begin(rgn));
        ASSERT_TRUE(editor.hasFocus());
        RealInput::Type(text);
        RealInput::Key(key);
    }

    CTempFolder folder;
    CScriptedPrompts prompts;
    CMap map;
    CMapView view{map};
    CSelection selection;
    CUndoStack history{selection};
    QWidget mapView;
    CLabelEditor editor{map, view, history, selection, &mapView};
    CRgn* river = nullptr;
    CRgn* lake = nullptr;
};

}  // namespace

TEST_F(LabelEditor, OpensBesideTheAnchorWithTheLabelInTheMapsCodePage) {
    ASSERT_TRUE(editor.Begin(*river));
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(editor.hasFocus());
    EXPECT_EQ(editor.text(), QString::fromUtf8("Wisłoka"));
    EXPECT_EQ(editor.selectedText(), editor.text());
    // Beside the anchor, centred on it, with room for twenty characters of its font.
    const QPoint anchor(view.ToScreenX(river->labelAnchor.x), view.ToScreenY(river->labelAnchor.y));
    EXPECT_EQ(editor.x(), anchor.x() + 8);
    EXPECT_NEAR(editor.geometry().center().y(), anchor.y(), 1);
    EXPECT_GE(editor.width(), editor.fontMetrics().horizontalAdvance(QString(20, u'x')));
    EXPECT_GE(editor.height(), editor.fontMetrics().height());
}

TEST_F(LabelEditor, AUtf8LabelOpensAsItsCharacters) {
    map.otherHeaderLines = {"CodePage=65001"};
    river->label = "Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87";
    ASSERT_TRUE(editor.Begin(*river));
    EXPECT_EQ(editor.text(), QString::fromUtf8("Zażółć"));
}

TEST_F(LabelEditor, OpensBesideTheGivenPointEvenWithoutALabel) {
    lake->label.clear();
    ASSERT_TRUE(editor.Begin(*lake, QPoint(300, 200)));
    EXPECT_EQ(editor.x(), 308);
    EXPECT_NEAR(editor.geometry().center().y(), 200, 1);
    EXPECT_GE(editor.width(), editor.fontMetrics().horizontalAdvance(QString(20, u'x')));
}

TEST_F(LabelEditor, ALongLabelGetsItsRoomKeptInsideTheView) {
    river->label = std::string(60, 'a');
    river->labelAnchor = view.ToMap(750, 595);
    ASSERT_TRUE(editor.Begin(*river));
    EXPECT_GE(editor.width(), editor.fontMetrics().horizontalAdvance(QString(60, u'a')));
    EXPECT_LE(editor.geometry().right(), 799);
    EXPECT_LE(editor.geometry().bottom(), 599);
}

TEST_F(LabelEditor, EnterAndLosingTheFocusRenameEscapeDoesNot) {
    Rename(*river, "Wislok", Qt::Key_Return);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(river->label, "Wislok");
    ASSERT_EQ(history.UndoNames(10).size(), 1u);

    Rename(*river, "San", Qt::Key_Escape);
    EXPECT_FALSE(editor.IsActive());
    EXPECT_EQ(river->label, "Wislok");

    ASSERT_TRUE(editor.Begin(*river));
    RealInput::Type("Bug");
    const QPoint away = editor.geometry().contains(QPoint(5, 5)) ? QPoint(795, 595) : QPoint(5, 5);
    RealInput::Click(mapView, away);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(river->label, "Bug");
    EXPECT_EQ(history.UndoNames(10).size(), 2u);
}

TEST_F(LabelEditor, TheSameTextRecordsNothingEvenWhereTheFontCannotShowIt) {
    ASSERT_TRUE(editor.Begin(*river));
    RealInput::Key(Qt::Key_Return);
    // A byte code page 1250 leaves undefined shows as a replacement character and comes back as itself.
    river->label = "A\x98" "B";
    ASSERT_TRUE(editor.Begin(*river));
    RealInput::Key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(river->label, "A\x98" "B");
    EXPECT_FALSE(history.HasUndo());
    EXPECT_TRUE(prompts.errors.empty());
}

// The map declares code page 1250: what the page holds is a label, what it lacks is refused.
TEST_F(LabelEditor, LabelsTheCodePageCannotHoldAreRefused) {
    // Typed key by key: ó is in 1250, õ is not.
    Rename(*river, QString::fromUtf8("Kózka_2"), Qt::Key_Return);
    EXPECT_EQ(river->label, "K\xf3zka_2");
    for (const QString& text : {QString::fromUtf8("Põhja"), QString::fromUtf8("河"), QString::fromUtf8("Москва")}) {
        prompts.errors.clear();
        Rename(*river, text, Qt::Key_Return);
        EXPECT_EQ(prompts.errors, std::vector<std::string>{"Label contains symbols that code page 1250 cannot hold."})
            << text.toStdString();
    }
    EXPECT_EQ(river->label, "K\xf3zka_2");
    EXPECT_EQ(history.UndoNames(10).size(), 1u);
}

TEST_F(LabelEditor, WithoutACodePageLabelsOutsideTheSixBitSetAreRefused) {
    map.otherHeaderLines = {"Name=t"};
    for (const QString& text : {QString::fromUtf8("Wisłok"), QString("a_b"), QString::fromUtf8("河")}) {
        prompts.errors.clear();
        Rename(*river, text, Qt::Key_Return);
        EXPECT_EQ(prompts.errors, std::vector<std::string>{"The label includes symbols not allowed for 6-bit coding."})
            << text.toStdString();
    }
    EXPECT_EQ(river->label, "Wis\xb3oka");
    EXPECT_FALSE(history.HasUndo());
}

TEST_F(LabelEditor, ARegionWithoutAnchorGetsOneAndOneThatCannotHaveOneIsNotEdited) {
    // The lake has no label: its anchor was never placed.
    ASSERT_EQ(lake->flags & RGN_LABEL_PLACED, 0u);
    Select(*lake);
    Rename(*lake, "Jezioro", Qt::Key_Return);
    EXPECT_EQ(lake->label, "Jezioro");
    // A polyline of a single point has no middle to put a label at.
    CRgn& dot = map.NewRegion(KIND_POLYLINE, 0x1f);
    dot.Elements().emplace_back().points = {{20.05f, 50.05f}};
    EXPECT_FALSE(editor.Begin(dot));
    EXPECT_FALSE(editor.isVisible());
}
