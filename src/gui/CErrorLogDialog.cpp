#include "gui/CErrorLogDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CErrorLogDialog::CErrorLogDialog(const std::string& logText, QWidget* parent)
    : QDialog(parent), m_text(new QPlainTextEdit(this)) {
    setWindowTitle(QStringLiteral("Error log"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The log joins its lines with CR LF; the text box breaks lines at LF alone.
    m_text->setPlainText(QString::fromStdString(logText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    auto* note = new QLabel(QStringLiteral("NOTE: you may double-click line with warning to view the source text."), this);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(note, 1);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
    resize(640, 400);
}

QString CErrorLogDialog::Text() const { return m_text->toPlainText(); }
