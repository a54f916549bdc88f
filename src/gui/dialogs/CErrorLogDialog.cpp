#include "gui/dialogs/CErrorLogDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/CSourceTextWindow.h"
#include "app/ErrorLogLines.h"
#include "gui/dialogs/CErrorLogTextBox.h"
#include "gui/dialogs/CSourceTextDialog.h"
#include "io/CErrorLog.h"

CErrorLogDialog::CErrorLogDialog(const CErrorLog& log, std::string documentPath, unsigned codePage, QWidget* parent,
                                 FileCodePages fileCodePages)
    : QDialog(parent),
      m_log(log),
      m_documentPath(std::move(documentPath)),
      m_codePage(codePage),
      m_fileCodePages(std::move(fileCodePages)),
      m_lines(ErrorLogDisplayLines(log.Text())),
      m_text(new CErrorLogTextBox([this](int line) { OpenSourceOfLine(line); }, this)) {
    setWindowTitle(QStringLiteral("Error log"));
    std::string text;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (i > 0) text += '\n';
        // Our own texts are UTF-8; what a warning quotes from a file is in its code page.
        text += DecodeUnlessUtf8(m_lines[i], CodePageOfLine(i));
    }
    m_text->SetUtf8Text(text);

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
    resize(720, 420);
}

void CErrorLogDialog::OpenSourceOfLine(int line) {
    if (line < 0 || static_cast<size_t>(line) >= m_lines.size()) return;
    const std::optional<uint32_t> offset = WarningOffsetOfLine(m_lines[static_cast<size_t>(line)]);
    if (!offset) return;
    std::string path = m_log.SourceFileOfLine(static_cast<size_t>(line));
    if (path.empty()) path = m_documentPath;
    CSourceTextDialog source(CSourceTextWindow::Read(path, *offset), CodePageOfLine(static_cast<size_t>(line)), this);
    source.exec();
}

unsigned CErrorLogDialog::CodePageOfLine(size_t line) const {
    return CodePageOfFile(m_fileCodePages, m_log.SourceFileOfLine(line), m_codePage);
}
