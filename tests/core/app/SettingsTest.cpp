#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CRecentFiles.h"
#include "app/CSettings.h"
#include "app/IRecentMenu.h"
#include "core/app/AppFakes.h"
#include "core/formats/polish/CTempFolder.h"

namespace {

TEST(Settings, EveryValueHasItsDefaultWithoutAStore) {
    CSettings settings;
    settings.SetDword("MainWidth", 1234);  // dropped
    EXPECT_FALSE(settings.IsAvailable());
    EXPECT_EQ(settings.Get(kMainWidth), 800u);
    EXPECT_EQ(settings.Get(kMainHeight), 600u);
    EXPECT_FALSE(settings.Get(kMainMaximized));
    for (const SBoolSetting& on : {kShowMiniMap, kShowRuler, kShowGrid, kShowLabels, kTransparentPolygons})
        EXPECT_TRUE(settings.Get(on)) << on.name;
    for (const SNumberSetting& zero : {kSelectMode, kMiniMapX, kMiniMapY, kAffTransX, kAffTransY})
        EXPECT_EQ(settings.Get(zero), 0u) << zero.name;
    EXPECT_EQ(settings.GetString("Recent0", ""), "");
}

TEST(Settings, UnavailableStoreIsNeitherReadNorWritten) {
    CMemorySettingsStore store;
    store.values["MainWidth"] = 1024u;
    store.available = false;
    CSettings settings;
    settings.OpenSettings(&store);
    EXPECT_EQ(settings.Get(kMainWidth), 800u);
    settings.SetString("Recent0", "/a");
    EXPECT_EQ(store.values.count("Recent0"), 0u);
}

TEST(Settings, ValuesRoundTripAndWrongKindsReadAsDefault) {
    CMemorySettingsStore store;
    CSettings settings;
    settings.OpenSettings(&store);
    settings.Set(kMainWidth, 1024);
    settings.Set(kShowGrid, false);
    settings.SetString("Recent0", "/maps/a.txt");
    EXPECT_EQ(settings.Get(kMainWidth), 1024u);
    EXPECT_FALSE(settings.Get(kShowGrid));
    // Booleans are stored as the numbers 0 and 1; any other number reads as true.
    EXPECT_EQ(std::get<uint32_t>(store.values["ShowGrid"]), 0u);
    store.values["ShowGrid"] = 7u;
    EXPECT_TRUE(settings.Get(kShowGrid));
    EXPECT_EQ(settings.GetString("Recent0", ""), "/maps/a.txt");

    store.values["MainHeight"] = std::string("700");
    store.values["Recent1"] = 5u;
    EXPECT_EQ(settings.Get(kMainHeight), 600u);
    EXPECT_EQ(settings.GetString("Recent1", "none"), "none");
}

class CRecordingMenu final : public IRecentMenu {
public:
    void BuildRecentMenu(const std::vector<std::string>& paths) override { builds.push_back(paths); }
    std::vector<std::vector<std::string>> builds;
};

class RecentFiles : public ::testing::Test {
protected:
    void SetUp() override { settings.OpenSettings(&store); }
    std::string Stored(int i) {
        const auto found = store.values.find("Recent" + std::to_string(i));
        return found == store.values.end() ? "<none>" : std::get<std::string>(found->second);
    }

    CMemorySettingsStore store;
    CSettings settings;
    CRecordingMenu menu;
    CRecentFiles recent{settings, &menu};
};

TEST_F(RecentFiles, ElevenFilesKeepTheTenNewest) {
    for (int i = 0; i <= 10; ++i) recent.AddRecentFile("/maps/" + std::to_string(i) + ".txt");
    ASSERT_EQ(recent.ShownCount(), 10u);
    EXPECT_EQ(recent.Entry(0), "/maps/10.txt");
    EXPECT_EQ(recent.Entry(9), "/maps/1.txt");
    EXPECT_EQ(recent.Entry(10), "");
    EXPECT_EQ(Stored(0), "/maps/10.txt");
    EXPECT_EQ(Stored(9), "/maps/1.txt");
    EXPECT_EQ(Stored(10), "<none>");
    EXPECT_EQ(menu.builds.back().size(), 10u);

    // The eleventh is still known: loading it again brings it back.
    recent.AddRecentFile("/maps/0.txt");
    EXPECT_EQ(recent.Entry(0), "/maps/0.txt");
    EXPECT_EQ(recent.Entry(9), "/maps/2.txt");
}

TEST_F(RecentFiles, AgainMovesToTheFrontAndCaseCounts) {
    recent.AddRecentFile("/maps/a.txt");
    recent.AddRecentFile("/maps/b.txt");
    recent.AddRecentFile("/maps/a.txt");
    EXPECT_EQ(recent.Entries(), (std::vector<std::string>{"/maps/a.txt", "/maps/b.txt"}));
    recent.AddRecentFile("/maps/A.txt");
    EXPECT_EQ(recent.Entries(), (std::vector<std::string>{"/maps/A.txt", "/maps/a.txt", "/maps/b.txt"}));
    EXPECT_EQ(Stored(2), "/maps/b.txt");
}

TEST_F(RecentFiles, LoadingStopsAtTheFirstGap) {
    store.values["Recent0"] = std::string("/maps/a.txt");
    store.values["Recent2"] = std::string("/maps/c.txt");
    recent.LoadRecentFiles();
    EXPECT_EQ(recent.Entries(), (std::vector<std::string>{"/maps/a.txt"}));
    EXPECT_EQ(menu.builds.size(), 1u);

    // An empty store builds no menu at all.
    CMemorySettingsStore empty;
    CSettings none;
    none.OpenSettings(&empty);
    CRecordingMenu untouched;
    CRecentFiles(none, &untouched).LoadRecentFiles();
    EXPECT_TRUE(untouched.builds.empty());
}

TEST_F(RecentFiles, MissingFilesAreReportedAndKept) {
    const CTempFolder folder;
    const std::string there = folder.Write("there.txt", "x");
    recent.AddRecentFile((std::filesystem::path(folder.Path()) / "gone.txt").string());
    recent.AddRecentFile(there);
    recent.AddRecentFile(folder.Path());
    EXPECT_TRUE(recent.RecentFileExists(0));  // a folder counts
    EXPECT_TRUE(recent.RecentFileExists(1));
    EXPECT_FALSE(recent.RecentFileExists(2));
    EXPECT_FALSE(recent.RecentFileExists(3));
    EXPECT_EQ(recent.ShownCount(), 3u);
}

TEST(RecentFileMenu, TextsNumberFromZero) {
    EXPECT_EQ(CRecentFiles::MenuText(0, "/maps/a.txt"), "&0 /maps/a.txt");
    EXPECT_EQ(CRecentFiles::MenuText(9, "/m/%d.txt"), "&9 /m/%d.txt");
}

}  // namespace
