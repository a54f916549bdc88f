#include <QWindow>
#include <gmock/gmock.h>

#include <QFile>

#include "app/CommandIds.h"
#include "gui/CRecentMenu.h"
#include "qt/MainWindowFixture.h"

namespace {

using MainWindowSettings = MainWindowTest;

TEST_F(MainWindowSettings, AnEmptyStoreOpensTheDefaultWindow) {
    EXPECT_EQ(Window().size(), QSize(800, 600));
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

    // An entry opens its file as Open does.
    entries[5]->trigger();
    FinishJob();
    EXPECT_EQ(Window().File().Path(), files[5]);
    EXPECT_EQ(Window().RecentMenu().Entries()[0]->text().toStdString(), "&0 " + files[5]);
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
