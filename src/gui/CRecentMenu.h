#pragma once

#include <QMenu>

#include <vector>

#include "app/IRecentMenu.h"

class CCommandActions;
class QAction;

// The recent-file entries of the File menu, "&%d %s" with the commands 2000 + i, behind a
// separator of their own and before the given entry (the separator above Exit).
class CRecentMenu final : public IRecentMenu {
public:
    CRecentMenu(QMenu* fileMenu, QAction* before, const CCommandActions& commands);

    void BuildRecentMenu(const std::vector<std::string>& paths) override;
    // Greys each entry whose file is gone, and every entry while a job runs.
    void SetEnabled(const std::vector<bool>& enabled);

    const std::vector<QAction*>& Entries() const { return m_entries; }

private:
    QMenu* m_menu;
    QAction* m_before;
    const CCommandActions& m_commands;
    QAction* m_separator = nullptr;
    std::vector<QAction*> m_entries;
};
