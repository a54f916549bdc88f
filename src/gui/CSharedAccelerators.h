#pragma once

#include <QObject>

class CCommandActions;
class QWidget;

// Makes the main window's accelerators work while a modeless window of it is active: the
// commands' actions are added to that window (a window shortcut fires only in a window its
// action belongs to), and the numeric-pad keys that Qt leaves unmatched on X11 are handed
// to the commands as the main window does. Lives as long as the window, as its child.
class CSharedAccelerators final : public QObject {
    Q_OBJECT
public:
    // With withEscape the window's Escape runs the Escape command (the affine dialog's clears
    // the current pair); without, Escape stays the window's own (a dialog closes).
    CSharedAccelerators(const CCommandActions& actions, QWidget& window, bool withEscape);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const CCommandActions& m_actions;
};
