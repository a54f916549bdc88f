#include "gui/tools/CToolPopupMenu.h"

#include "app/tools/SPopupMenu.h"

CToolPopupMenu::CToolPopupMenu(const SPopupMenu& menu, std::function<void(int)> runCommand, QWidget* parent)
    : QMenu(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QString::fromStdString(menu.name));
    for (const SPopupItem& item : menu.items) {
        if (item.id == 0) {
            addSeparator();
            continue;
        }
        QAction* action = addAction(QString::fromStdString(item.text));
        action->setData(item.id);
        action->setEnabled(item.enabled);
        if (item.id == menu.defaultId) setDefaultAction(action);
        connect(action, &QAction::triggered, this, [runCommand, id = item.id] { runCommand(id); });
    }
}

QAction* CToolPopupMenu::Item(int id) const {
    for (QAction* action : actions())
        if (action->data().toInt() == id && !action->isSeparator()) return action;
    return nullptr;
}
