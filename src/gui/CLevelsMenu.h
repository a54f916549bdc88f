#pragma once

#include <QMenu>

#include <vector>

class CCommandActions;
class QActionGroup;

// The View menu's "&Levels" submenu: "Show &all levels" and one radio entry per level of
// the map, the last one (the empty top level) greyed.
class CLevelsMenu {
public:
    CLevelsMenu(QMenu* menu, const CCommandActions& commands);

    // One entry per level, "Show &all levels" checked.
    void RebuildLevelsMenu(int levelCount);
    // The radio mark on the selected level, or on "Show &all levels" for -1.
    void UpdateLevelsMenuChecks(int selected);

    int LevelCount() const { return static_cast<int>(m_levels.size()); }
    QAction* Level(int level) const { return m_levels[static_cast<size_t>(level)]; }

private:
    QMenu* m_menu;
    const CCommandActions& m_commands;
    QActionGroup* m_group;
    QAction* m_all;
    std::vector<QAction*> m_levels;
};
