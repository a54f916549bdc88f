#include "gui/CScaleBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "app/CommandIds.h"
#include "view/ScaleList.h"

CScaleBox::CScaleBox(SHandlers handlers, QWidget* parent) : QComboBox(parent), m_handlers(std::move(handlers)) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Completion would turn a typed "2" into "20 m".
    setCompleter(nullptr);
    setMaxVisibleItems(20);
    for (size_t i = 0; i < kScaleList.size(); ++i) addItem(QString::fromUtf8(kScaleList[i].text), kScaleCommandIds[i]);
    setMinimumContentsLength(7);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    connect(this, &QComboBox::activated, this, [this](int index) {
        // Enter on a text of the list also comes here; Finish has taken it already.
        if (m_finishing) return;
        m_focused = false;
        m_handlers.runCommand(itemData(index).toInt());
        m_handlers.returnFocus();
    });
}

void CScaleBox::ShowText(const QString& text) {
    const QSignalBlocker blocker(this);
    setCurrentIndex(-1);
    setEditText(text);
}

bool CScaleBox::event(QEvent* event) {
    // Every key is the box's while it has the focus: no accelerator of the window fires.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QComboBox::event(event);
}

void CScaleBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The list's own Enter would only take texts of the list.
            Finish(true);
            event->accept();
            return;
        case Qt::Key_Escape:
            Finish(false);
            event->accept();
            return;
        default: QComboBox::keyPressEvent(event); return;
    }
}

void CScaleBox::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    m_focused = true;
}

void CScaleBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    // Opening the list moves the focus into it without leaving the box.
    if (event->reason() == Qt::PopupFocusReason || !m_focused || m_finishing) return;
    m_focused = false;
    m_handlers.applyText(currentText().toStdString());
}

void CScaleBox::Finish(bool apply) {
    m_focused = false;
    m_finishing = true;
    if (apply)
        m_handlers.applyText(currentText().toStdString());
    else
        m_handlers.restoreText();
    m_handlers.returnFocus();
    m_finishing = false;
}
