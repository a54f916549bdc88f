#pragma once

#include <QPlainTextEdit>

#include <string>

// A read-only multi-line text box for texts of files and of the log: no wrapping, a fixed
// font, '\n' as the line break.
class CReadOnlyTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CReadOnlyTextBox(QWidget* parent);

    void SetUtf8Text(const std::string& text);
    // Selects line with its line break and shows it as the line-th visible one from the top.
    void SelectLine(size_t line, size_t topLine);
    // The first line in view.
    int FirstVisibleLine() const;
};
