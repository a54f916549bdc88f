#pragma once

#include <QMenu>

#include <functional>

struct SPopupMenu;

// A tool's context menu on the screen; the chosen command goes to the handler. Deletes
// itself when closed.
class CToolPopupMenu final : public QMenu {
    Q_OBJECT
public:
    CToolPopupMenu(const SPopupMenu& menu, std::function<void(int)> runCommand, QWidget* parent);

    // The item of a command, or nullptr.
    QAction* Item(int id) const;
};
