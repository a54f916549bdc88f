#include <gtest/gtest.h>

#include "app/CMenuState.h"
#include "app/CommandIds.h"

namespace {

SMenuInputs Loaded() {
    SMenuInputs in;
    in.mapEmpty = false;
    in.extentEmpty = false;
    in.logEmpty = false;
    in.selectionEmpty = false;
    in.regionSelected = true;
    in.oneRegionSelected = true;
    in.modified = true;
    in.native = true;
    in.recentExists = {true, false};
    return in;
}

// Commands whose enabling depends on the state, with their expected states in the idle
// (a loaded, modified, native map with a selection), busy and empty cases.
TEST(MenuState, EnablingInTheIdleBusyAndEmptyCases) {
    SMenuInputs busy = Loaded();
    busy.busy = true;
    const SMenuInputs empty;  // a new map: nothing loaded, nothing logged
    const CMenuState idleState = CMenuState::Compute(Loaded());
    const CMenuState busyState = CMenuState::Compute(busy);
    const CMenuState emptyState = CMenuState::Compute(empty);

    struct SCase {
        int id;
        bool idle, busy, empty;
    };
    const SCase cases[] = {
        {ID_NEW, true, false, false},
        {ID_OPEN, true, false, true},
        {ID_ADD, true, false, true},
        {ID_SAVE, true, false, false},
        {ID_SAVE_AS, true, false, false},
        {ID_MAP_PROPERTIES, true, false, false},
        {ID_ERROR_LOG, true, false, false},
        {ID_DELETE, true, false, false},
        {ID_UNSELECT, true, false, false},
        {ID_TOOL_FIRST, true, false, true},
        {ID_TOOL_LAST, true, false, true},
        {ID_ZOOM_IN, true, false, false},
        {ID_ZOOM_OUT, true, false, false},
        {ID_FULL_MAP, true, false, false},
        {ID_REFRESH, true, false, false},
        {kScaleCommandIds.front(), true, false, false},
        {ID_SHOW_MINIMAP, true, false, false},
        {ID_SHOW_LABELS, true, false, false},
        {ID_TRANSPARENT_POLYGONS, true, false, false},
        {ID_RECENT_FIRST, true, false, true},
        {ID_RECENT_FIRST + 1, false, false, true},  // its file is gone; no entry when empty
        {ID_PRINT, false, false, false},
        {ID_CUT, true, false, false},
        {ID_COPY, true, false, false},
        {ID_PASTE, true, false, true},
        {ID_ADD_ELEMENT, true, false, false},
        {ID_JOIN, false, false, false},
        {ID_EDIT_KEYS, true, false, false},
        {ID_DRAW_POLYLINE, true, false, true},
        {ID_MEASURE, true, false, true},
        {ID_OPTIONS, false, false, false},
        {ID_SEARCH, true, false, false},
        {ID_SEARCH_NEXT, true, false, false},
        {ID_GOTO, true, false, false},
        {ID_ABOUT, true, true, true},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(idleState.IsEnabled(c.id), c.idle) << c.id;
        EXPECT_EQ(busyState.IsEnabled(c.id), c.busy) << c.id;
        EXPECT_EQ(emptyState.IsEnabled(c.id), c.empty) << c.id;
    }
}

TEST(MenuState, SaveNeedsAModifiedNativeMap) {
    for (const bool modified : {false, true})
        for (const bool native : {false, true}) {
            SMenuInputs in = Loaded();
            in.modified = modified;
            in.native = native;
            EXPECT_EQ(CMenuState::Compute(in).IsEnabled(ID_SAVE), modified && native);
            EXPECT_TRUE(CMenuState::Compute(in).IsEnabled(ID_SAVE_AS));
        }
}

TEST(MenuState, ChecksFollowTheSettingsAndTheTool) {
    SMenuInputs in = Loaded();
    in.showRuler = false;
    in.showGrid = true;
    in.transparentPolygons = false;
    in.selectMode = 2;
    CMenuState s = CMenuState::Compute(in);
    EXPECT_FALSE(s.IsChecked(ID_SHOW_RULER));
    EXPECT_TRUE(s.IsChecked(ID_SHOW_GRID));
    EXPECT_FALSE(s.IsChecked(ID_TRANSPARENT_POLYGONS));
    for (int n = 0; n < kAllToolCount; ++n) EXPECT_EQ(s.IsChecked(CommandOfTool(n)), n == 2);

    in.selectMode = 7;  // Draw polygon
    s = CMenuState::Compute(in);
    for (int n = 0; n < kAllToolCount; ++n) EXPECT_EQ(s.IsChecked(CommandOfTool(n)), n == 7);
    EXPECT_TRUE(s.IsChecked(ID_DRAW_POLYGON));

    in.selectMode = kAllToolCount;  // out of range counts as tool 0
    s = CMenuState::Compute(in);
    EXPECT_TRUE(s.IsChecked(ID_TOOL_FIRST));
}

TEST(MenuState, ScaleCommandsMapToTheScaleList) {
    EXPECT_EQ(ScaleIndexOfCommand(32818), 0);   // 10 m
    EXPECT_EQ(ScaleIndexOfCommand(32778), 20);  // 20 km
    EXPECT_EQ(ScaleIndexOfCommand(32868), 34);  // 3000 km
    EXPECT_EQ(ScaleIndexOfCommand(ID_ZOOM_IN), -1);
}

}  // namespace
