#include "gui/CLevelsMenu.h"

#include <QActionGroup>

#include "app/CommandIds.h"
#include "gui/CCommandActions.h"

CLevelsMenu::CLevelsMenu(QMenu* menu, const CCommandActions& commands)
    : m_menu(menu), m_commands(commands), m_group(new QActionGroup(menu)), m_all(commands.Action(ID_SHOW_ALL_LEVELS)) {
    m_menu->addAction(m_all);
    m_menu->addSeparator();
    m_group->addAction(m_all);
    m_all->setChecked(true);
}

void CLevelsMenu::RebuildLevelsMenu(int levelCount) {
    for (QAction* level : m_levels) {
        m_group->removeAction(level);
        m_menu->removeAction(level);
        delete level;
    }
    m_levels.clear();
    const int count = std::min(levelCount, ID_LEVEL_LAST - ID_LEVEL_FIRST + 1);
    for (int level = 0; level < count; ++level) {
        QAction* entry = m_commands.Make(ID_LEVEL_FIRST + level, QStringLiteral("Level&%1").arg(level), m_menu);
        entry->setCheckable(true);
        entry->setEnabled(level != count - 1);
        m_group->addAction(entry);
        m_menu->addAction(entry);
        m_levels.push_back(entry);
    }
    m_all->setChecked(true);
}

void CLevelsMenu::UpdateLevelsMenuChecks(int selected) {
    if (selected >= 0 && selected < LevelCount())
        m_levels[static_cast<size_t>(selected)]->setChecked(true);
    else
        m_all->setChecked(true);
}
