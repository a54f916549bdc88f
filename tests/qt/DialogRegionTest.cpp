#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "app/CListSortState.h"
#include "app/ChangeTypeCommand.h"
#include "core/formats/polish/CTempFolder.h"
#include "edit/CSelection.h"
#include "edit/CUndoStack.h"
#include "gui/dialogs/CChangeTypeDialog.h"
#include "gui/dialogs/CObjectPropertiesDialog.h"
#include "gui/dialogs/CReadOnlyTextBox.h"
#include "io/CErrorLog.h"
#include "io/CFileFormat.h"
#include "model/CMap.h"
#include "qt/DialogTestSupport.h"
#include "qt/RealInput.h"

using ::testing::ElementsAre;

namespace {

// A polyline and a polygon read from a file, in a document with a history.
class RegionDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterAllFileFormats(); }

    void SetUp() override {
        ErrorLog().ClearLog();
        CChangeTypeDialog::SortState() = CListSortState();
        path = folder.Write("map.txt",
                            "[IMG ID]\r\nName=t\r\nCodePage=1250\r\nLevels=2\r\nLevel0=24\r\nLevel1=22\r\n[END-IMG ID]\r\n\r\n"
                            "[RGN40]\r\nType=0x1f\r\nLabel=Wis\xb3oka\r\nData0=(50.0,20.0),(50.1,20.1)\r\n[END]\r\n\r\n"
                            "[RGN80]\r\nType=0x3c\r\nData0=(50.0,20.0),(50.1,20.1),(50.0,20.1)\r\n[END]\r\n");
        bool native = false;
        ASSERT_TRUE(LoadFile(path, map, native));
        river = map.rgns[KIND_POLYLINE].First();
        lake = map.rgns[KIND_POLYGON].First();
        selection.Assign({CHitItem{&map.rgns[KIND_POLYLINE], river, -1, -1, nullptr}});
    }

    // A click in the middle of the button, through its window.
    static void ClickOn(QWidget& button) { RealInput::Click(button, button.rect().center()); }
    static std::vector<std::string> Column(const QTreeWidget& list, int column) {
        std::vector<std::string> out;
        for (int i = 0; i < list.topLevelItemCount(); ++i) out.push_back(list.topLevelItem(i)->text(column).toStdString());
        return out;
    }

    CTempFolder folder;
    std::string path;
    CMap map;
    CSelection selection;
    CUndoStack history{selection};
    CRgn* river = nullptr;
    CRgn* lake = nullptr;
};

// Opens the object properties of the region and reads what they show.
struct SShown {
    QString title, type, label, size, fileName, text;
};

SShown ShowProperties(const CMap& map, const CRgn& rgn) {
    SShown shown;
    CModalWatcher watcher([&](QWidget& modal) {
        auto* d = qobject_cast<CObjectPropertiesDialog*>(&modal);
        if (d == nullptr) return;
        shown = {d->windowTitle(), d->FieldText("Type:"), d->FieldText("Label:"), d->FieldText("Size, byte(s):"),
                 d->FieldText("File name:"), d->TextBox().toPlainText()};
    });
    CObjectPropertiesDialog::Show(map, rgn, nullptr);
    EXPECT_TRUE(watcher.Seen());
    return shown;
}

}  // namespace

TEST_F(RegionDialogs, ObjectPropertiesShowTheRegionAndItsTextFromItsFile) {
    const SShown shown = ShowProperties(map, *river);
    EXPECT_EQ(shown.title, "Object properties");
    EXPECT_EQ(shown.type, "River (0x1f, polyline)");
    EXPECT_EQ(shown.label, QString::fromUtf8("Wisłoka"));
    EXPECT_EQ(shown.fileName.toStdString(), path);
    EXPECT_EQ(shown.text, QString::fromUtf8("[RGN40]\nType=0x1f\nLabel=Wisłoka\nData0=(50.0,20.0),(50.1,20.1)\n[END]\n"));
}

TEST_F(RegionDialogs, ObjectPropertiesOfAFileMovedAwaySaySo) {
    std::filesystem::rename(path, folder.File("elsewhere.txt"));
    EXPECT_EQ(ShowProperties(map, *lake).text, "(Can't open the file)");
}

TEST_F(RegionDialogs, ChangeTypeListsTheRegionsKindWithItsTypeSelected) {
    CChangeTypeDialog dialog(river->kind, river->typeCode, [](uint16_t) {}, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), "Change region type");
    const QTreeWidget& list = dialog.List();
    EXPECT_EQ(list.topLevelItemCount(), 35);
    EXPECT_EQ(list.headerItem()->text(0), "Code");
    EXPECT_EQ(list.headerItem()->text(1), "Description");
    // At least as wide as given, wider where the font needs it.
    EXPECT_GE(list.columnWidth(0), 50);
    EXPECT_GE(list.columnWidth(1), 200);
    EXPECT_GE(list.columnWidth(0), static_cast<const QAbstractItemView&>(list).sizeHintForColumn(0));
    ASSERT_NE(list.currentItem(), nullptr);
    EXPECT_EQ(list.currentItem()->text(0), "0x001f");
    EXPECT_EQ(list.currentItem()->text(1), "River");
    EXPECT_TRUE(list.currentItem()->isSelected());
    // Polygon names such as "Lake" belong to another kind.
    const auto names = Column(list, 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Lake"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Major HWY, thick"), 1);
    // Scrolled into view.
    EXPECT_TRUE(list.viewport()->rect().intersects(list.visualItemRect(list.currentItem())));
    // Nothing to apply until the list is used.
    EXPECT_FALSE(dialog.OkButton().isEnabled());
    EXPECT_FALSE(dialog.ApplyButton().isEnabled());
}

TEST_F(RegionDialogs, EveryApplyRecordsAnActionAndOkClosesAfterApplying) {
    CChangeTypeDialog dialog(
        river->kind, river->typeCode, [this](uint16_t code) { ChangeSelectedType(history, selection, code); }, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_TRUE(RealInput::Activate(dialog));
    QTreeWidget& list = dialog.List();
    QTreeWidgetItem* stream = list.findItems("0x0018", Qt::MatchExactly, 0).value(0);
    ASSERT_NE(stream, nullptr);
    RealInput::Click(*list.viewport(), list.visualItemRect(stream).center());
    ASSERT_TRUE(dialog.ApplyButton().isEnabled());
    ClickOn(dialog.ApplyButton());
    ClickOn(dialog.ApplyButton());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(river->typeCode, 0x18);
    EXPECT_EQ(history.UndoNames(10), (std::vector<std::string>{"change type [Wis\xb3oka (Stream)]",
                                                               "change type [Wis\xb3oka (Stream)]"}));
    // A key in the list moves the choice; OK applies it and closes.
    ASSERT_TRUE(RealInput::TabTo(list));
    RealInput::Key(Qt::Key_Down);
    ASSERT_EQ(list.currentItem()->text(0), "0x0019");
    ClickOn(dialog.OkButton());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(river->typeCode, 0x19);
    EXPECT_EQ(history.UndoNames(10).size(), 3u);
}

TEST_F(RegionDialogs, CancelClosesWithoutApplying) {
    int applied = 0;
    CChangeTypeDialog dialog(river->kind, river->typeCode, [&](uint16_t) { ++applied; }, nullptr);
    dialog.show();
    ASSERT_TRUE(RealInput::Activate(dialog));
    ASSERT_TRUE(RealInput::TabTo(dialog.List()));
    RealInput::Key(Qt::Key_Down);
    ASSERT_NE(dialog.List().currentItem()->text(0), "0x001f");
    ClickOn(dialog.CancelButton());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(applied, 0);
}

TEST_F(RegionDialogs, ColumnTitlesSortByTextAndTheSelectionFollowsItsRow) {
    CChangeTypeDialog dialog(river->kind, river->typeCode, [](uint16_t) {}, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTreeWidget& list = dialog.List();
    QHeaderView& header = *list.header();
    ASSERT_TRUE(RealInput::Activate(dialog));
    const auto click = [&](int column) {
        RealInput::Click(*header.viewport(), QPoint(header.sectionViewportPosition(column) + 10, header.height() / 2));
    };
    click(1);  // ascending by name
    std::vector<std::string> names = Column(list, 1);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(names.front(), "Airport runway");
    EXPECT_EQ(list.currentItem()->text(0), "0x001f");
    click(1);  // the same column again: descending
    names = Column(list, 1);
    EXPECT_TRUE(std::is_sorted(names.rbegin(), names.rend()));
    click(0);  // another column, still descending
    EXPECT_EQ(Column(list, 0).front(), "0x002b");
    EXPECT_EQ(Column(list, 0).back(), "0x0001");
    EXPECT_EQ(list.currentItem()->text(0), "0x001f");
}
