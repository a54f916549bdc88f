#pragma once

#include <string>
#include <vector>

class CMap;

// The View menu's "&Levels" submenu as data; the window turns it into menu items.
inline constexpr int kLevelCommandBase = 2300;  // "Level&%d": 2300 + level
inline constexpr int kAllLevelsCommand = 32877;  // "Show &all levels"
inline constexpr int kMaxLevelItems = 100;

struct SLevelMenuItem {
    int command = 0;
    std::string text;
    bool enabled = true;
    bool checked = false;  // the radio mark
};

struct SLevelsMenu {
    std::vector<SLevelMenuItem> levels;
    bool allLevelsChecked = true;
};

// One item per level of the map (at most 100), the last (the empty top level) greyed,
// the radio mark on "Show &all levels".
SLevelsMenu RebuildLevelsMenu(const CMap& map);
// The radio mark on the selected level's item, or on "Show &all levels" for -1.
void UpdateLevelsMenuChecks(SLevelsMenu& menu, int selectedLevel);
