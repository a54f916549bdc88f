#include "gui/CSharedAccelerators.h"

#include <QKeyEvent>
#include <QWidget>

#include "gui/CCommandActions.h"

CSharedAccelerators::CSharedAccelerators(const CCommandActions& actions, QWidget& window, bool withEscape)
    : QObject(&window), m_actions(actions) {
    actions.AddShortcutsTo(window, withEscape);
    window.installEventFilter(this);
}

bool CSharedAccelerators::eventFilter(QObject* watched, QEvent* event) {
    // Keys the window's focus widget left unused reach the window itself.
    if (event->type() == QEvent::KeyPress &&
        m_actions.TriggerKeypadShortcut(static_cast<QKeyEvent*>(event)->keyCombination()))
        return true;
    return QObject::eventFilter(watched, event);
}
