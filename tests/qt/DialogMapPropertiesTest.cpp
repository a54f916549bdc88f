#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <string>
#include <vector>

#include "app/CListSortState.h"
#include "core/edit/EditTestSupport.h"
#include "core/formats/polish/CTempFolder.h"
#include "edit/CSelection.h"
#include "edit/CUndoStack.h"
#include "edit/CodePageCommand.h"
#include "gui/dialogs/CMapHeaderDialog.h"
#include "gui/dialogs/CMapPropertiesDialog.h"
#include "gui/dialogs/CReadOnlyTextBox.h"
#include "io/CErrorLog.h"
#include "io/CFileFormat.h"
#include "io/Printf.h"
#include "model/CMap.h"
#include "qt/DialogTestSupport.h"
#include "qt/RealInput.h"

using ::testing::ElementsAre;

namespace {

class MapPropertiesDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterAllFileFormats(); }
    void SetUp() override {
        ErrorLog().ClearLog();
        CMapPropertiesDialog::SortState() = CListSortState();
    }

    void Load(const std::string& path) {
        bool native = false;
        ASSERT_TRUE(LoadFile(path, map, native)) << ErrorLog().Text();
    }

    static std::vector<std::string> ColumnTexts(const CMapPropertiesDialog& dialog, int column) {
        std::vector<std::string> out;
        const QTreeWidget& list = dialog.TypeList();
        for (int i = 0; i < list.topLevelItemCount(); ++i) out.push_back(list.topLevelItem(i)->text(column).toStdString());
        return out;
    }

    static void ClickColumnTitle(CMapPropertiesDialog& dialog, int column) {
        QHeaderView& header = *dialog.TypeList().header();
        ASSERT_TRUE(RealInput::Activate(dialog));
        RealInput::Click(*header.viewport(), QPoint(header.sectionViewportPosition(column) + 10, header.height() / 2));
    }

    CTempFolder folder;
    CMap map;
};

// A map with nine polylines of one type and ten of another: a text sort would put the ten first.
std::string NineAndTenRoads() {
    std::string text = "[IMG ID]\r\nName=roads\r\nLevels=2\r\nLevel0=24\r\nLevel1=22\r\n[END-IMG ID]\r\n\r\n";
    const auto road = [](const char* type) {
        return std::string("[RGN40]\r\nType=") + type + "\r\nData0=(50.0,20.0),(50.1,20.1)\r\n[END]\r\n\r\n";
    };
    for (int i = 0; i < 9; ++i) text += road("0x06");
    for (int i = 0; i < 10; ++i) text += road("0x07");
    text += "[RGN80]\r\nType=0x3c\r\nData0=(50.0,20.0),(50.1,20.1),(50.0,20.1)\r\n[END]\r\n\r\n";
    return text;
}

}  // namespace

TEST_F(MapPropertiesDialog, TheSampleMapsCountsBoundsAndTypes) {
    const std::string path = KARTEO_SOURCE_DIR "/data/sample.txt";
    Load(path);
    CMapPropertiesDialog dialog(map, path, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Map properties");
    const struct {
        const char* label;
        std::string value;
    } fields[] = {
        {"Left:", StrPrintf("E %.6f", 19.38f)},
        {"Right:", StrPrintf("E %.6f", 19.47f)},
        {"Top:", StrPrintf("N %.6f", 49.54093f)},
        {"Bottom:", StrPrintf("N %.6f", 49.496f)},
        {"POI/Points:", "16"},
        {"Polylines:", "12"},
        {"Polygons:", "5"},
        {"Total:", "33"},
        {"Max number of elements per region:", "2"},
        {"Max number of points per element:", "60"},
        {"Total points:", "503"},
    };
    for (const auto& f : fields) EXPECT_EQ(dialog.FieldText(f.label).toStdString(), f.value) << f.label;

    // One row per type, in catalogue order: POIs, points, polylines, polygons.
    const std::vector<std::string> codes = ColumnTexts(dialog, 0);
    EXPECT_EQ(codes.front(), "0x2a07");
    EXPECT_EQ(codes.back(), "0x0053");
    const std::vector<std::string> kinds = ColumnTexts(dialog, 1);
    EXPECT_TRUE(std::is_sorted(kinds.begin(), kinds.end(), [](const std::string& a, const std::string& b) {
        const auto rank = [](const std::string& k) { return k == "POI" ? 0 : k == "point" ? 1 : k == "polyline" ? 2 : 3; };
        return rank(a) < rank(b);
    }));
    const auto road = std::find(codes.begin(), codes.end(), "0x0006") - codes.begin();
    ASSERT_LT(static_cast<size_t>(road), codes.size());
    const QTreeWidgetItem* row = dialog.TypeList().topLevelItem(static_cast<int>(road));
    EXPECT_EQ(row->text(1), "polyline");
    EXPECT_EQ(row->text(2), "Road, thin");
    EXPECT_EQ(row->text(3), "4");
    // Each of the four from its first byte to just past the CR of its closing line.
    EXPECT_EQ(row->text(4), "1164");
    // At least as wide as given, wider where the font needs room for every cell.
    const int widths[] = {50, 50, 200, 50, 60};
    for (int c = 0; c < 5; ++c) {
        EXPECT_GE(dialog.TypeList().columnWidth(c), widths[c]);
        EXPECT_GE(dialog.TypeList().columnWidth(c), static_cast<const QAbstractItemView&>(dialog.TypeList()).sizeHintForColumn(c));
    }
    EXPECT_EQ(dialog.TypeList().columnWidth(2), 200);
}

TEST_F(MapPropertiesDialog, ColumnTitlesSortAndTheOrderIsRememberedUntilExit) {
    Load(folder.Write("roads.txt", NineAndTenRoads()));
    {
        CMapPropertiesDialog dialog(map, "", nullptr);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_THAT(ColumnTexts(dialog, 3), ElementsAre("9", "10", "1"));
        ClickColumnTitle(dialog, 3);
        EXPECT_THAT(ColumnTexts(dialog, 3), ElementsAre("1", "9", "10"));
        ClickColumnTitle(dialog, 3);
        EXPECT_THAT(ColumnTexts(dialog, 3), ElementsAre("10", "9", "1"));
        // Another column sorts in the current direction.
        ClickColumnTitle(dialog, 2);
        EXPECT_THAT(ColumnTexts(dialog, 2), ElementsAre("Road, thin", "Lake", "Alley, thin"));
    }
    CMapPropertiesDialog again(map, "", nullptr);
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    ClickColumnTitle(again, 2);
    EXPECT_THAT(ColumnTexts(again, 2), ElementsAre("Alley, thin", "Lake", "Road, thin"));
}

TEST_F(MapPropertiesDialog, ADocumentOfOneTrackHasNoCountsButTheTracksBounds) {
    const std::string track = "OziExplorer Track Point File Version 2.1\r\nWGS 84\r\nAltitude is in Feet\r\nReserved 3\r\n"
                              "0,2,255,Track,0,0,2,8421376\r\n0\r\n55.1,37.1,0,0\r\n55.25,-0.5,0,0\r\n";
    Load(folder.Write("walk.plt", track));
    CMapPropertiesDialog dialog(map, "", nullptr);
    for (const char* label : {"POI/Points:", "Polylines:", "Polygons:", "Total:", "Max number of elements per region:",
                              "Max number of points per element:", "Total points:"})
        EXPECT_EQ(dialog.FieldText(label), "0") << label;
    EXPECT_EQ(dialog.FieldText("Left:"), "W 0.500000");
    EXPECT_EQ(dialog.FieldText("Right:").toStdString(), StrPrintf("E %.6f", 37.1f));
    EXPECT_EQ(dialog.FieldText("Top:").toStdString(), StrPrintf("N %.6f", 55.25f));
    EXPECT_EQ(dialog.FieldText("Bottom:").toStdString(), StrPrintf("N %.6f", 55.1f));
    EXPECT_EQ(dialog.TypeList().topLevelItemCount(), 0);
}

TEST_F(MapPropertiesDialog, ShowHeaderShowsTheFileUpToTheHeaderEnd) {
    const std::string text = "; roads\r\n" + NineAndTenRoads();
    const std::string path = folder.Write("roads.txt", text);
    Load(path);
    CMapPropertiesDialog dialog(map, path, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QString header;
    CModalWatcher watcher([&](QWidget& modal) {
        if (auto* d = qobject_cast<CMapHeaderDialog*>(&modal)) header = d->windowTitle() + "|" + d->TextBox().toPlainText();
    });
    QPushButton* button = nullptr;
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->text() == "&Show header...") button = b;
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(RealInput::Activate(dialog));
    RealInput::Click(*button, button->rect().center());
    ASSERT_TRUE(watcher.Seen());
    // The header ends just past the first line-end character of its closing line.
    EXPECT_EQ(header, "Map header|; roads\n[IMG ID]\nName=roads\nLevels=2\nLevel0=24\nLevel1=22\n[END-IMG ID]\n");
    // Escape ends the dialog.
    ASSERT_TRUE(RealInput::Activate(dialog));
    RealInput::Key(Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

// The coding and code page the header gives; choosing another page by keyboard declares it
// as one step of the history and reports the labels it cannot hold.
TEST_F(MapPropertiesDialog, ShowsTheLabelCodingAndChangesTheCodePage) {
    const std::string path = folder.Write(
        "dk.txt", "[IMG ID]\r\nName=dk\r\nCodePage=1252\r\nLevels=2\r\nLevel0=24\r\nLevel1=22\r\n[END-IMG ID]\r\n\r\n"
                  "[RGN40]\r\nType=0x1f\r\nLabel=K\xf8" "benhavn\r\nData0=(50.0,20.0),(50.1,20.1)\r\n[END]\r\n\r\n"
                  "[RGN40]\r\nType=0x1f\r\nLabel=a\x98" "b\r\nData0=(50.0,20.0),(50.1,20.1)\r\n[END]\r\n");
    Load(path);
    CScriptedPrompts prompts;
    CSelection selection;
    CUndoStack history{selection};
    CMapPropertiesDialog dialog(map, path, nullptr,
                                [&](unsigned codePage) { return ChangeCodePage(history, map, codePage); });
    EXPECT_EQ(dialog.FieldText("Label coding:"), "8-bit");
    EXPECT_EQ(dialog.FieldText("Code page:"), "1252 (Western European)");
    ASSERT_TRUE(RealInput::Activate(dialog));
    RealInput::Key(Qt::Key_P, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), &dialog.CodePageBox());

    // One up from 1252 is 1251, which has no character for 0x98.
    RealInput::Key(Qt::Key_Up);
    EXPECT_EQ(dialog.FieldText("Code page:"), "1251 (Cyrillic)");
    EXPECT_THAT(map.otherHeaderLines, ElementsAre("Name=dk", "CodePage=1251"));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0], "1 label(s) contain symbols that code page 1251 cannot hold:\n"
                                   "a\xEF\xBF\xBD" "b (River)");
    EXPECT_EQ(history.UndoNames(10), std::vector<std::string>{"code page 1251"});

    // The first entry takes the declaration away: the 6-bit set again.
    RealInput::Key(Qt::Key_Home);
    EXPECT_EQ(dialog.FieldText("Code page:"), "(none)");
    EXPECT_EQ(dialog.FieldText("Label coding:"), "6-bit");
    EXPECT_THAT(map.otherHeaderLines, ElementsAre("Name=dk"));
    history.UndoLast();
    history.UndoLast();
    EXPECT_THAT(map.otherHeaderLines, ElementsAre("Name=dk", "CodePage=1252"));
}

TEST_F(MapPropertiesDialog, AnUnknownCodePageShowsAsWrittenAndNothingChangesWithoutAHandler) {
    const std::string path = folder.Write(
        "x.txt", "[IMG ID]\r\nName=x\r\nCodePage=1999\r\nLevels=2\r\nLevel0=24\r\nLevel1=22\r\n[END-IMG ID]\r\n\r\n"
                 "[RGN40]\r\nType=0x1f\r\nData0=(50.0,20.0),(50.1,20.1)\r\n[END]\r\n");
    Load(path);
    CMapPropertiesDialog dialog(map, path, nullptr);
    EXPECT_EQ(dialog.FieldText("Label coding:"), "8-bit");
    EXPECT_EQ(dialog.FieldText("Code page:"), "1999 (not known, read as 1252)");
    EXPECT_FALSE(dialog.CodePageBox().isEnabled());
}
