#include "gui/CMapTooltip.h"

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
}
