#pragma once

#include <QAction>
#include <QActionGroup>
#include <QObject>
#include <QWidget>

#include <functional>
#include <map>

class CMenuState;

// One QAction per command of the command table, with its menu text and accelerators;
// menus and toolbar share them, so a button always has its command's state. Triggering
// an action runs the command through the handler.
class CCommandActions {
public:
    using Handler = std::function<void(int id)>;

    CCommandActions(QObject* owner, Handler handler);

    QAction* Action(int id) const;
    // An action for a command made later (recent files, levels, drop-down entries).
    QAction* Make(int id, const QString& text, QObject* owner) const;
    QActionGroup* ToolGroup() const { return m_tools; }

    // Enabled and checked states from the rules; Undo and Redo are set apart.
    void Apply(const CMenuState& state) const;

    // Triggers the enabled command whose accelerator is this numeric-pad key; true when the
    // key is one. On X11 Qt leaves the keypad modifier out when it matches shortcuts, so
    // such accelerators never fire by themselves and the window hands their keys here.
    bool TriggerKeypadShortcut(QKeyCombination key) const;

    // Makes every command with an accelerator also a command of the window, so that its
    // keys work while that window is active. Keys the window gives a meaning of its own
    // stay its own (two actions on one key would both be dead), and so does Escape unless
    // the window hands it to the Escape command.
    void AddShortcutsTo(QWidget& window, bool withEscape) const;

    // A menu text without its mnemonics and with the accelerator in brackets.
    static QString ToolTipOf(const QString& menuText);

private:
    void Add(QObject* owner, int id, const char* text, QList<QKeySequence> keys = {}, bool checkable = false);

    Handler m_handler;
    std::map<int, QAction*> m_actions;
    QActionGroup* m_tools;
};
