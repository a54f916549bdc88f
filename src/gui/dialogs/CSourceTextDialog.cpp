#include "gui/dialogs/CSourceTextDialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/CSourceTextWindow.h"
#include "app/TextLines.h"
#include "gui/dialogs/CReadOnlyTextBox.h"

CSourceTextDialog::CSourceTextDialog(const CSourceTextWindow& window, unsigned codePage, QWidget* parent)
    : QDialog(parent), m_text(new CReadOnlyTextBox(this)) {
    setWindowTitle(QStringLiteral("Source text"));
    if (window.Message().empty()) {
        m_text->SetUtf8Text(DecodeFileText(window.Bytes(), codePage));
        m_hasLine = true;
        m_line = window.SelectedLine();
        m_topLine = window.TopLine();
    } else {
        m_text->SetUtf8Text(window.Message());
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
    resize(720, 480);
}

void CSourceTextDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The scroll range is known once the box has its size.
    if (m_hasLine) m_text->SelectLine(m_line, m_topLine);
    m_text->setFocus();
}
