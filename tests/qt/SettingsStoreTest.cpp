#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "app/CSettings.h"
#include "qt/CQtSettingsStore.h"

namespace {

// Points the per-user store at a folder of the test's own, never at the user's settings.
class QtSettingsStore : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QDir(m_dir.path()).mkpath("Velk");
    }
    QString ConfPath() const { return m_dir.path() + "/Velk/Karteo.conf"; }
    void WriteConf(const QByteArray& text) const {
        QFile file(ConfPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray ReadConf() const {
        QFile file(ConfPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

TEST_F(QtSettingsStore, WritesReachTheFileAtOnceAndReadBack) {
    CQtSettingsStore store;
    ASSERT_TRUE(store.IsAvailable());
    EXPECT_EQ(store.FileName(), ConfPath());
    EXPECT_FALSE(store.ReadNumber("MainWidth"));

    store.WriteNumber("MainWidth", 1024);
    EXPECT_TRUE(ReadConf().contains("MainWidth=1024"));
    // Texts the file format treats specially: separators, quotes, non-ASCII letters.
    const std::string awkward = "/home/u/mapy/Łódź, \"stare\"; a=b.txt";
    store.WriteString("Recent0", awkward);

    const CQtSettingsStore again;
    EXPECT_EQ(again.ReadNumber("MainWidth"), 1024u);
    EXPECT_EQ(again.ReadString("Recent0"), awkward);
    EXPECT_EQ(again.ReadNumber("MainHeight"), std::nullopt);
}

TEST_F(QtSettingsStore, ValuesOfTheWrongKindReadAsDefaults) {
    WriteConf("[General]\n"
              "MainWidth=abc\n"
              "MainHeight=-5\n"
              "SelectMode=4294967296\n"
              "MiniMapX=4294967295\n"
              "ShowGrid=0\n"
              "Recent0=a, b\n"
              "Recent1=@ByteArray(xyz)\n"
              "Recent2=/maps/c.txt\n");
    CQtSettingsStore store;
    CSettings settings;
    settings.OpenSettings(&store);
    EXPECT_EQ(settings.Get(kMainWidth), 800u);
    EXPECT_EQ(settings.Get(kMainHeight), 600u);
    EXPECT_EQ(settings.Get(kSelectMode), 0u);
    EXPECT_EQ(settings.Get(kMiniMapX), 4294967295u);
    EXPECT_FALSE(settings.Get(kShowGrid));
    EXPECT_EQ(settings.GetString("Recent0", "none"), "none");
    EXPECT_EQ(settings.GetString("Recent1", "none"), "none");
    EXPECT_EQ(settings.GetString("Recent2", "none"), "/maps/c.txt");
}

TEST_F(QtSettingsStore, AStoreThatCannotBeOpenedGivesDefaultsAndDropsWrites) {
    // A folder where the file should be: neither readable nor writable as a store.
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("Velk/Karteo.conf"));
    CQtSettingsStore store;
    EXPECT_FALSE(store.IsAvailable());
    CSettings settings;
    settings.OpenSettings(&store);
    settings.Set(kMainWidth, 1024);
    EXPECT_EQ(settings.Get(kMainWidth), 800u);
    EXPECT_TRUE(QFileInfo(ConfPath()).isDir());
}

}  // namespace
