#include "gui/CRecentMenu.h"

#include "app/CRecentFiles.h"
#include "app/CommandIds.h"
#include "gui/CCommandActions.h"
#include "platform/JobFlags.h"

CRecentMenu::CRecentMenu(QMenu* fileMenu, QAction* before, const CCommandActions& commands)
    : m_menu(fileMenu), m_before(before), m_commands(commands) {}

void CRecentMenu::BuildRecentMenu(const std::vector<std::string>& paths) {
    for (QAction* entry : m_entries) {
        m_menu->removeAction(entry);
        delete entry;
    }
    m_entries.clear();
    if (m_separator == nullptr) m_separator = m_menu->insertSeparator(m_before);
    const bool busy = BusyFlag();
    for (size_t i = 0; i < paths.size() && i < CRecentFiles::kShown; ++i) {
        // A '&' of the path is shown as itself, not taken for a mnemonic.
        QString text = QString::fromStdString(CRecentFiles::MenuText(i, paths[i]));
        const qsizetype pathStart = text.indexOf(u' ') + 1;
        text = text.left(pathStart) + text.mid(pathStart).replace(u'&', QStringLiteral("&&"));
        QAction* entry = m_commands.Make(ID_RECENT_FIRST + static_cast<int>(i), text, m_menu);
        entry->setEnabled(!busy);
        m_menu->insertAction(m_before, entry);
        m_entries.push_back(entry);
    }
}

void CRecentMenu::SetEnabled(const std::vector<bool>& enabled) {
    for (size_t i = 0; i < m_entries.size() && i < enabled.size(); ++i) m_entries[i]->setEnabled(enabled[i]);
}
