#pragma once

#include <QDialog>

#include <string>

class CReadOnlyTextBox;

// "Map header": the document file's text up to the end of its header section.
class CMapHeaderDialog final : public QDialog {
    Q_OBJECT
public:
    CMapHeaderDialog(const std::string& text, QWidget* parent);

    const CReadOnlyTextBox& TextBox() const { return *m_text; }

private:
    CReadOnlyTextBox* m_text;
};
