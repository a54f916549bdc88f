#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/CMap.h"
#include "view/CMapView.h"
#include "view/ZoomLevels.h"

namespace {

TEST(ZoomLevelsTest, ZoomNumberOfScale) {
    struct SCase {
        float scale;
        int zoom;
    };
    const SCase cases[] = {{0.25f, 0}, {30, 0}, {30.5f, 1}, {75, 1}, {100, 2},
                           {300, 3},   {500, 4}, {7500, 7}, {7501, 8}, {75000, 8}};
    for (const SCase& c : cases) EXPECT_EQ(ZoomNumberOfScale(c.scale), c.zoom) << c.scale;
}

TEST(ZoomLevelsTest, VisibilityByScale) {
    // Levels 0, 1, 2 with zooms 0, 1, 2; level 2 is the empty top level.
    const std::vector<int32_t> zooms{0, 1, 2};
    struct SCase {
        float scale;
        bool level0, level1, level2;
        const char* text;
    };
    const SCase cases[] = {
        {20, true, false, false, " =Level0"},   {30, true, false, false, " =Level0"},
        {50, false, true, false, " =Level1"},   {75, false, true, false, " =Level1"},
        {100, false, true, true, ">Level1"},    {5000, false, true, true, ">Level1"},
        {0.25f, true, false, false, " =Level0"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(IsLevelVisibleAt(zooms, kAllLevels, 0, c.scale), c.level0);
        EXPECT_EQ(IsLevelVisibleAt(zooms, kAllLevels, 1, c.scale), c.level1);
        EXPECT_EQ(IsLevelVisibleAt(zooms, kAllLevels, 2, c.scale), c.level2);
        EXPECT_FALSE(IsLevelVisibleAt(zooms, kAllLevels, 3, c.scale));
        EXPECT_EQ(FormatLevelStatusAt(zooms, kAllLevels, c.scale), c.text);
    }
}

TEST(ZoomLevelsTest, MiddleLevelsShowOnlyTheirBand) {
    const std::vector<int32_t> zooms{0, 2, 4, 5};  // level 1 covers (75, 200]
    EXPECT_FALSE(IsLevelVisibleAt(zooms, kAllLevels, 1, 75));
    EXPECT_TRUE(IsLevelVisibleAt(zooms, kAllLevels, 1, 200));
    EXPECT_FALSE(IsLevelVisibleAt(zooms, kAllLevels, 1, 201));
    // Level 0 also covers everything below its band; the last real level everything above.
    EXPECT_TRUE(IsLevelVisibleAt(zooms, kAllLevels, 0, 0.25f));
    EXPECT_TRUE(IsLevelVisibleAt(zooms, kAllLevels, 2, 75000));
    EXPECT_EQ(FormatLevelStatusAt(zooms, kAllLevels, 250), " No data");  // zoom 3 is nobody's
    EXPECT_EQ(GetLevelForScaleAt(zooms, kAllLevels, 250), -1);
}

TEST(ZoomLevelsTest, NoZoomsShowEveryLevel) {
    const std::vector<int32_t> none;
    for (const float s : {0.25f, 500.0f, 75000.0f}) {
        EXPECT_TRUE(IsLevelVisibleAt(none, kAllLevels, 0, s));
        EXPECT_TRUE(IsLevelVisibleAt(none, kAllLevels, 7, s));
        EXPECT_EQ(FormatLevelStatusAt(none, kAllLevels, s), " No data");
        EXPECT_EQ(GetLevelForScaleAt(none, kAllLevels, s), -1);
    }
    const std::vector<int32_t> one{3};
    EXPECT_EQ(FormatLevelStatusAt(one, kAllLevels, 500), " No data");
}

TEST(ZoomLevelsTest, ScalesOutsideEveryBand) {
    const std::vector<int32_t> zooms{2, 3, 4};  // level 0 from zoom 2, level 1 is the last real one
    EXPECT_EQ(FormatLevelStatusAt(zooms, kAllLevels, 20), "<Level0");
    EXPECT_EQ(GetLevelForScaleAt(zooms, kAllLevels, 20), 0);
    EXPECT_EQ(FormatLevelStatusAt(zooms, kAllLevels, 5000), ">Level1");
    EXPECT_EQ(GetLevelForScaleAt(zooms, kAllLevels, 5000), 1);
    EXPECT_EQ(GetLevelForScaleAt(zooms, kAllLevels, 250), 1);
}

TEST(ZoomLevelsTest, ASelectedLevelIsTheOnlyOneShown) {
    const std::vector<int32_t> zooms{0, 1, 2};
    for (const float s : {20.0f, 50.0f, 100.0f}) {
        EXPECT_FALSE(IsLevelVisibleAt(zooms, 1, 0, s));
        EXPECT_TRUE(IsLevelVisibleAt(zooms, 1, 1, s));
        EXPECT_FALSE(IsLevelVisibleAt(zooms, 1, 2, s));
        EXPECT_EQ(FormatLevelStatusAt(zooms, 1, s), " *Level1");
        EXPECT_EQ(GetLevelForScaleAt(zooms, 1, s), 1);
    }
}

TEST(ZoomLevelsTest, ZoomNumberEightBelowTheTopLevels) {
    const std::vector<int32_t> zooms{0, 8, 8, 8};
    EXPECT_FALSE(IsLevelVisibleAt(zooms, kAllLevels, 1, 7500));
    EXPECT_TRUE(IsLevelVisibleAt(zooms, kAllLevels, 1, 7501));
}

class RecordingHost : public IMapViewHost {
public:
    void Redraw() override { ++redraws; }
    void ShowLevelText(std::string_view t) override { level = t; }
    void RebuildLevelsMenu() override { ++rebuilds; }
    int redraws = 0;
    int rebuilds = 0;
    std::string level;
};

TEST(ZoomLevelsTest, SelectLevelThroughTheView) {
    CMap map;
    map.levels = {22, 20, 18};
    map.zooms = {0, 1, 2};
    RecordingHost host;
    CMapView view(map, &host);
    view.SetClientSize(800, 600);

    view.SelectLevel(1);
    EXPECT_EQ(view.SelectedLevel(), 1);
    EXPECT_EQ(host.redraws, 1);
    EXPECT_EQ(host.level, " *Level1");
    EXPECT_FALSE(view.IsLevelVisible(0));
    EXPECT_TRUE(view.IsLevelVisible(1));

    view.SelectLevel(1);  // already selected: nothing
    EXPECT_EQ(host.redraws, 1);

    view.SelectLevel(3);  // beyond the map's levels: the menu is rebuilt, the level kept
    EXPECT_EQ(view.SelectedLevel(), 1);
    EXPECT_EQ(host.rebuilds, 1);
    EXPECT_EQ(host.redraws, 1);

    view.SelectLevel(kAllLevels);
    EXPECT_EQ(host.level, ">Level1");
    EXPECT_TRUE(view.IsLevelVisible(2));  // scale 500: the top levels
    EXPECT_EQ(view.GetLevelForScale(500), 1);
}

}  // namespace

#include "view/LevelsMenu.h"

namespace {

TEST(LevelsMenuTest, OneItemPerLevelWithTheTopLevelGreyed) {
    CMap map;
    map.levels = {24, 22, 20, 18};
    map.zooms = {0, 1, 2, 3};
    SLevelsMenu menu = RebuildLevelsMenu(map);
    ASSERT_EQ(menu.levels.size(), 4u);
    EXPECT_EQ(menu.levels[0].text, "Level&0");
    EXPECT_EQ(menu.levels[3].command, 2303);
    EXPECT_TRUE(menu.levels[2].enabled);
    EXPECT_FALSE(menu.levels[3].enabled);
    EXPECT_TRUE(menu.allLevelsChecked);

    UpdateLevelsMenuChecks(menu, 1);
    EXPECT_FALSE(menu.allLevelsChecked);
    EXPECT_TRUE(menu.levels[1].checked);
    EXPECT_FALSE(menu.levels[0].checked);
    UpdateLevelsMenuChecks(menu, kAllLevels);
    EXPECT_TRUE(menu.allLevelsChecked);
    for (const auto& item : menu.levels) EXPECT_FALSE(item.checked);

    map.levels.assign(150, 10);
    EXPECT_EQ(RebuildLevelsMenu(map).levels.size(), 100u);
}

}  // namespace
