#include "gui/dialogs/CImagePropertiesDialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <optional>

#include "app/CImageProperties.h"
#include "gui/dialogs/CReadOnlyTextBox.h"
#include "model/MapLock.h"

void CImagePropertiesDialog::Show(const CRasterImage& image, QWidget* parent) {
    std::optional<CImageProperties> properties;
    {
        const CMapLockGuard lock(MapLock());
        properties.emplace(image);
    }
    CImagePropertiesDialog dialog(*properties, parent);
    dialog.exec();
}

CImagePropertiesDialog::CImagePropertiesDialog(const CImageProperties& properties, QWidget* parent)
    : QDialog(parent), m_text(new CReadOnlyTextBox(this)) {
    setWindowTitle(QStringLiteral("Image properties"));
    auto* form = new QFormLayout;
    for (const CImageProperties::SField& field : properties.Fields()) {
        auto* edit = new QLineEdit(QString::fromStdString(field.value), this);
        edit->setReadOnly(true);
        edit->setObjectName(QString::fromStdString(field.label));
        form->addRow(QString::fromStdString(field.label), edit);
    }
    m_text->SetUtf8Text(properties.ReadCalibrationPoints());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Calibration points:"), this));
    layout->addWidget(m_text, 1);
    resize(520, 420);
}

QString CImagePropertiesDialog::FieldText(const QString& label) const {
    const auto* edit = findChild<QLineEdit*>(label);
    return edit != nullptr ? edit->text() : QString();
}
