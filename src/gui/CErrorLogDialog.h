#pragma once

#include <QDialog>

class QPlainTextEdit;

// The Error log dialog: the whole log in a read-only text box. Close, Enter or Escape
// end it.
class CErrorLogDialog final : public QDialog {
    Q_OBJECT
public:
    CErrorLogDialog(const std::string& logText, QWidget* parent);
    QString Text() const;

private:
    QPlainTextEdit* m_text;
};
