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
    lineEdit()->installEventFilter(this);

    connect(this, &QComboBox::activated, this, [this](int index) {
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

bool CScaleBox::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ShortcutOverride: event->accept(); return true;
        case QEvent::FocusIn: m_focused = true; break;
        case QEvent::FocusOut:
            // Opening the list moves the focus into it without leaving the box.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && m_focused && !m_finishing) {
                m_focused = false;
                m_handlers.applyText(currentText().toStdString());
            }
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Finish(true);
                return true;
            }
            if (key == Qt::Key_Escape) {
                Finish(false);
                return true;
            }
            break;
        }
        default: break;
    }
    return QComboBox::eventFilter(watched, event);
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
