#pragma once

#include <QMenu>

#include <vector>

#include "view/LevelsMenu.h"

class CCommandActions;
class QActionGroup;

// The View menu's "&Levels" submenu shown from its data: "Show &all levels" and one radio
// entry per level of the map.
class CLevelsMenu {
public:
    CLevelsMenu(QMenu* menu, const CCommandActions& commands);

    // New entries for the levels, with their enabled states and radio mark.
    void Show(const SLevelsMenu& levels);
    // The radio mark alone.
    void ShowChecks(const SLevelsMenu& levels);

    int LevelCount() const { return static_cast<int>(m_levels.size()); }
    QAction* Level(int level) const { return m_levels[static_cast<size_t>(level)]; }

private:
    QMenu* m_menu;
    const CCommandActions& m_commands;
    QActionGroup* m_group;
    QAction* m_all;
    std::vector<QAction*> m_levels;
};
