#include <gmock/gmock.h>

#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QScreen>
#include <QWindow>

#include "app/CommandIds.h"
#include "gui/CRecentMenu.h"
#include "qt/MainWindowFixture.h"
#include "qt/RealInput.h"

namespace {

using MainWindowSettings = MainWindowTest;

TEST_F(MainWindowSettings, AnEmptyStoreOpensTheDefaultWindow) {
    // The first start takes its size from the screen: at least 800 by 600, within the screen.
    const QRect area = Window().screen()->availableGeometry();
    EXPECT_GE(Window().width(), std::min(800, area.width()));
    EXPECT_GE(Window().height(), std::min(600, area.height()));
    EXPECT_LE(Window().width(), area.width());
    EXPECT_LE(Window().height(), area.height());
    EXPECT_FALSE(Window().isMaximized());
    for (const int id : {ID_SHOW_MINIMAP, ID_SHOW_RULER, ID_SHOW_GRID, ID_SHOW_LABELS, ID_TRANSPARENT_POLYGONS})
        EXPECT_TRUE(Checked(id)) << id;
    for (int n = 0; n < kToolCount; ++n) EXPECT_EQ(Checked(ID_TOOL_FIRST + n), n == 0);
    EXPECT_EQ(Window().windowHandle()->title(), "Karteo");
    EXPECT_TRUE(Window().RecentMenu().Entries().empty());
}

TEST_F(MainWindowSettings, StoredValuesShapeTheWindowAndChangesAreWrittenAtOnce) {
    {
        QSettings stored(QSettings::NativeFormat, QSettings::UserScope, "Velk", "Karteo");
        stored.setValue("MainWidth", 900);
        stored.setValue("MainHeight", 700);
        stored.setValue("ShowGrid", 0);
        stored.setValue("SelectMode", 9);  // beyond the tools: tool 0
    }
    EXPECT_EQ(Window().size(), QSize(900, 700));
    EXPECT_FALSE(Checked(ID_SHOW_GRID));
    EXPECT_TRUE(Checked(ID_TOOL_FIRST));

    Window().resize(1000, 650);
    QSettings stored(QSettings::NativeFormat, QSettings::UserScope, "Velk", "Karteo");
    EXPECT_EQ(stored.value("MainWidth").toInt(), 1000);
    EXPECT_EQ(stored.value("MainHeight").toInt(), 650);
    EXPECT_EQ(stored.value("MainMaximized").toInt(), 0);
}

TEST_F(MainWindowSettings, ElevenFilesKeepTenAndMissingOnesAreGreyed) {
    Window();
    std::vector<std::string> files;
    for (int i = 0; i < 11; ++i) files.push_back(TempFile("f" + std::to_string(i) + ".ktest", "KTEST poi 1 1"));
    for (const std::string& file : files) Load({file});
    ASSERT_TRUE(QFile::remove(QString::fromStdString(files[10])));
    Window().UpdateMenus();

    const std::vector<QAction*>& entries = Window().RecentMenu().Entries();
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries[0]->text().toStdString(), "&0 " + files[10]);
    EXPECT_EQ(entries[9]->text().toStdString(), "&9 " + files[1]);
    EXPECT_FALSE(entries[0]->isEnabled());
    EXPECT_TRUE(entries[1]->isEnabled());
    QSettings stored(QSettings::NativeFormat, QSettings::UserScope, "Velk", "Karteo");
    EXPECT_EQ(stored.value("Recent9").toString().toStdString(), files[1]);
    EXPECT_FALSE(stored.contains("Recent10"));

    // An entry opens its file as Open does, chosen in the File menu.
    ASSERT_TRUE(RealInput::Activate(Window()));
    RealInput::Key(Qt::Key_F, Qt::AltModifier);
    QMenu* file = RealInput::OpenMenu();
    ASSERT_NE(file, nullptr);
    RealInput::Choose(*file, *entries[5]);
    FinishJob();
    EXPECT_EQ(Window().File().Path(), files[5]);
    EXPECT_EQ(Window().RecentMenu().Entries()[0]->text().toStdString(), "&0 " + files[5]);
}

// A recent file that has gone: its entry is greyed as the File menu opens, and choosing it
// anyway (it went while the menu was open) asks to take it off and keeps the document.
TEST_F(MainWindowSettings, AGoneRecentFileIsGreyedAndAsksToBeRemoved) {
    const std::string gone = TempFile("gone.ktest", "KTEST\npoi 1 1\n");
    Load({gone});
    Load({Sample()});
    const uint32_t regions = Window().Document().RegionCount();
    ASSERT_TRUE(QFile::remove(QString::fromStdString(gone)));
    ASSERT_TRUE(Window().RecentMenu().Entries()[1]->isEnabled());

    ASSERT_TRUE(RealInput::Activate(Window()));
    RealInput::Key(Qt::Key_F, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions().contains(Window().RecentMenu().Entries()[1]));
    EXPECT_FALSE(Window().RecentMenu().Entries()[1]->isEnabled());
    EXPECT_TRUE(Window().RecentMenu().Entries()[0]->isEnabled());
    RealInput::Key(Qt::Key_Escape);
    ASSERT_EQ(RealInput::OpenMenu(), nullptr);

    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        CModalAnswerer answering(CModalAnswerer::Press(answer));
        Window().RunCommand(ID_RECENT_FIRST + 1);
        FinishJob();
        ASSERT_EQ(answering.texts.size(), 1u);
        EXPECT_EQ(answering.texts[0].toStdString(),
                  "Karteo: The file\n" + gone + "\nno longer exists.\n\nRemove it from the list of recent files?");
        EXPECT_EQ(Window().Document().RegionCount(), regions);
        EXPECT_EQ(Window().File().Path(), QFileInfo(QString::fromStdString(Sample())).absoluteFilePath().toStdString());
    }
    ASSERT_EQ(Window().RecentMenu().Entries().size(), 1u);
    QSettings stored(QSettings::NativeFormat, QSettings::UserScope, "Velk", "Karteo");
    EXPECT_EQ(stored.value("Recent1").toString(), "");
    Window().Recent().LoadRecentFiles();
    EXPECT_EQ(Window().Recent().ShownCount(), 1u);
}

TEST_F(MainWindowSettings, AGapInTheStoredListEndsIt) {
    {
        QSettings stored(QSettings::NativeFormat, QSettings::UserScope, "Velk", "Karteo");
        stored.setValue("Recent0", QString::fromStdString(Sample()));
        stored.setValue("Recent2", "/maps/c.txt");
    }
    ASSERT_EQ(Window().RecentMenu().Entries().size(), 1u);
    EXPECT_EQ(Window().RecentMenu().Entries()[0]->text().toStdString(), "&0 " + Sample());
}

}  // namespace

namespace {

TEST_F(MainWindowSettings, TheMaximisedStateIsKeptWithoutLosingTheNormalSize) {
    {
        QSettings stored(QSettings::NativeFormat, QSettings::UserScope, "Velk", "Karteo");
        stored.setValue("MainWidth", 900);
        stored.setValue("MainMaximized", 1);
    }
    EXPECT_TRUE(Window().isMaximized());
    QCoreApplication::processEvents();
    QSettings stored(QSettings::NativeFormat, QSettings::UserScope, "Velk", "Karteo");
    EXPECT_EQ(stored.value("MainMaximized").toInt(), 1);
    EXPECT_EQ(stored.value("MainWidth").toInt(), 900);

    Window().showNormal();
    QCoreApplication::processEvents();
    stored.sync();
    EXPECT_EQ(stored.value("MainMaximized").toInt(), 0);
}

}  // namespace
