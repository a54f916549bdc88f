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

void CLevelsMenu::Show(const SLevelsMenu& levels) {
    for (QAction* level : m_levels) {
        m_group->removeAction(level);
        m_menu->removeAction(level);
        delete level;
    }
    m_levels.clear();
    for (const SLevelMenuItem& item : levels.levels) {
        QAction* entry = m_commands.Make(item.command, QString::fromStdString(item.text), m_menu);
        entry->setCheckable(true);
        entry->setEnabled(item.enabled);
        m_group->addAction(entry);
        m_menu->addAction(entry);
        m_levels.push_back(entry);
    }
    ShowChecks(levels);
}

void CLevelsMenu::ShowChecks(const SLevelsMenu& levels) {
    m_all->setChecked(levels.allLevelsChecked);
    for (size_t i = 0; i < m_levels.size() && i < levels.levels.size(); ++i)
        if (levels.levels[i].checked) m_levels[i]->setChecked(true);
}
