#pragma once

#include <QDialog>

class CReadOnlyTextBox;
class CSourceTextWindow;

// "Source text": the part of a file around a warning's offset, the line of the offset
// selected and shown sixth from the top; or why the file cannot be shown.
class CSourceTextDialog final : public QDialog {
    Q_OBJECT
public:
    CSourceTextDialog(const CSourceTextWindow& window, unsigned codePage, QWidget* parent);

    const CReadOnlyTextBox& TextBox() const { return *m_text; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    CReadOnlyTextBox* m_text;
    bool m_hasLine = false;
    size_t m_line = 0;
    size_t m_topLine = 0;
};
