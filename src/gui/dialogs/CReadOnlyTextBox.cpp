#include "gui/dialogs/CReadOnlyTextBox.h"

#include <QFontDatabase>
#include <QScrollBar>
#include <QTextBlock>

CReadOnlyTextBox::CReadOnlyTextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The selection stays visible while another widget, or no window, has the focus.
    QPalette p = palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);
}

void CReadOnlyTextBox::SetUtf8Text(const std::string& text) { setPlainText(QString::fromStdString(text)); }

void CReadOnlyTextBox::SelectLine(size_t line, size_t topLine) {
    const QTextBlock block = document()->findBlockByNumber(static_cast<int>(line));
    if (!block.isValid()) return;
    QTextCursor cursor(document());
    cursor.setPosition(block.position());
    // With its line break, as far as the text goes.
    const int end = std::min(block.position() + block.length(), document()->characterCount() - 1);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    // In a text box without wrapping the scroll bar counts lines.
    verticalScrollBar()->setValue(static_cast<int>(topLine));
}

int CReadOnlyTextBox::FirstVisibleLine() const { return firstVisibleBlock().blockNumber(); }
