#include "gui/CQtPrompts.h"

#include <QMessageBox>

#include "qt/QtThread.h"

namespace {

QMessageBox::StandardButton Show(QWidget* owner, QMessageBox::Icon icon, const std::string& caption,
                                 const std::string& text, QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, QString::fromStdString(caption), QString::fromStdString(text), buttons, owner);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

CQtPrompts::CQtPrompts(QWidget* owner) : m_owner(owner), m_previous(InstallPrompts(this)) {}

CQtPrompts::~CQtPrompts() { InstallPrompts(m_previous); }

void CQtPrompts::MessageBox(const std::string& text, const std::string& caption) {
    CallOnThreadOf(m_context, [&] { Show(m_owner, QMessageBox::Information, caption, text, QMessageBox::Ok); });
}

void CQtPrompts::ErrorBox(const std::string& text) {
    CallOnThreadOf(m_context, [&] { Show(m_owner, QMessageBox::Critical, "Error", text, QMessageBox::Ok); });
}

bool CQtPrompts::AskYesNo(const std::string& text, const std::string& caption) {
    return CallOnThreadOf(m_context, [&] {
        return Show(m_owner, QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    });
}

EAnswer CQtPrompts::AskYesNoCancel(const std::string& text, const std::string& caption) {
    return CallOnThreadOf(m_context, [&] {
        switch (Show(m_owner, QMessageBox::Question, caption, text,
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
            case QMessageBox::Yes: return EAnswer::Yes;
            case QMessageBox::No: return EAnswer::No;
            default: return EAnswer::Cancel;
        }
    });
}
