#include "gui/CMapTooltip.h"

#include <QApplication>
#include <QToolTip>

CMapTooltip::CMapTooltip(QWidget* parent) : QLabel(parent, Qt::ToolTip | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setTextFormat(Qt::PlainText);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(2);
}

void CMapTooltip::ShowAt(const QPoint& bottomLeft, const QString& text) {
    setText(text.left(kMaxLength));
    adjustSize();
    move(bottomLeft.x(), bottomLeft.y() - height() + 1);
    show();
    raise();
    // Watches the whole program while shown, for whatever should take it away.
    qApp->installEventFilter(this);
}

bool CMapTooltip::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::ApplicationDeactivate: hide(); break;
        case QEvent::Show:
            // A menu, a dialog or another window of the program comes up.
            if (auto* widget = qobject_cast<QWidget*>(watched); widget != nullptr && widget != this && widget->isWindow())
                hide();
            break;
        default: break;
    }
    return QLabel::eventFilter(watched, event);
}

void CMapTooltip::hideEvent(QHideEvent* event) {
    qApp->removeEventFilter(this);
    QLabel::hideEvent(event);
}
