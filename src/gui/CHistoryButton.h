#pragma once

#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

class QMenu;

// The Undo or Redo button with its drop-down: the names of the actions it would take
// back or perform again, the next one first; choosing entry i runs the command
// firstId + i, which undoes or redoes i + 1 actions.
class CHistoryButton final : public QToolButton {
    Q_OBJECT
public:
    CHistoryButton(QAction* command, std::function<std::vector<std::string>()> names, int firstId,
                   std::function<void(int id)> runCommand, QWidget* parent);

    // The entries the drop-down shows now.
    void FillMenu();
    QMenu* DropDown() const { return m_menu; }

private:
    QMenu* m_menu;
    std::function<std::vector<std::string>()> m_names;
    int m_firstId;
    std::function<void(int id)> m_runCommand;
};
