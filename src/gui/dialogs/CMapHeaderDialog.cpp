#include "gui/dialogs/CMapHeaderDialog.h"

#include <QVBoxLayout>

#include "gui/dialogs/CReadOnlyTextBox.h"

CMapHeaderDialog::CMapHeaderDialog(const std::string& text, QWidget* parent)
    : QDialog(parent), m_text(new CReadOnlyTextBox(this)) {
    setWindowTitle(QStringLiteral("Map header"));
    m_text->SetUtf8Text(text);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    resize(560, 400);
}
