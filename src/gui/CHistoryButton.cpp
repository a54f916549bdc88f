#include "gui/CHistoryButton.h"

#include <QMenu>

CHistoryButton::CHistoryButton(QAction* command, std::function<std::vector<std::string>()> names, int firstId,
                               std::function<void(int id)> runCommand, QWidget* parent)
    : QToolButton(parent),
      m_menu(new QMenu(this)),
      m_names(std::move(names)),
      m_firstId(firstId),
      m_runCommand(std::move(runCommand)) {
    setDefaultAction(command);
    setMenu(m_menu);
    setPopupMode(QToolButton::MenuButtonPopup);
    connect(m_menu, &QMenu::aboutToShow, this, &CHistoryButton::FillMenu);
}

void CHistoryButton::FillMenu() {
    m_menu->clear();
    const std::vector<std::string> names = m_names();
    for (size_t i = 0; i < names.size(); ++i) {
        const int id = m_firstId + static_cast<int>(i);
        // Names may hold '&', which a menu would take for a mnemonic.
        QAction* entry = m_menu->addAction(QString::fromStdString(names[i]).replace(u'&', QStringLiteral("&&")));
        connect(entry, &QAction::triggered, this, [this, id] { m_runCommand(id); });
    }
}
