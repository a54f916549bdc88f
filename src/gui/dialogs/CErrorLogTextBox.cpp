#include "gui/dialogs/CErrorLogTextBox.h"

#include <QMouseEvent>
#include <QTextBlock>

CErrorLogTextBox::CErrorLogTextBox(std::function<void(int line)> onLineDoubleClicked, QWidget* parent)
    : CReadOnlyTextBox(parent), m_onLineDoubleClicked(std::move(onLineDoubleClicked)) {}

void CErrorLogTextBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        CReadOnlyTextBox::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    m_onLineDoubleClicked(cursorForPosition(event->position().toPoint()).blockNumber());
}
