#include "gui/dialogs/CObjectPropertiesDialog.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <optional>

#include "app/CObjectProperties.h"
#include "gui/dialogs/CReadOnlyTextBox.h"
#include "model/CMap.h"
#include "model/CodePage.h"
#include "model/MapLock.h"

void CObjectPropertiesDialog::Show(const CMap& map, const CRgn& rgn, QWidget* parent) {
    std::optional<CObjectProperties> properties;
    {
        const CMapLockGuard lock(MapLock());
        properties.emplace(rgn, RegionCodePage(rgn, MapCodePage(map)));
    }
    CObjectPropertiesDialog dialog(*properties, parent);
    dialog.exec();
}

CObjectPropertiesDialog::CObjectPropertiesDialog(const CObjectProperties& properties, QWidget* parent)
    : QDialog(parent), m_text(new CReadOnlyTextBox(this)) {
    setWindowTitle(QString::fromStdString(properties.Title()));
    auto* form = new QFormLayout;
    for (const CObjectProperties::SField& field : properties.Fields()) {
        auto* edit = new QLineEdit(QString::fromStdString(field.value), this);
        edit->setReadOnly(true);
        edit->setObjectName(QString::fromStdString(field.label));
        form->addRow(QString::fromStdString(field.label), edit);
    }
    m_text->SetUtf8Text(properties.ReadSourceText());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_text, 1);
    resize(560, 520);
}

QString CObjectPropertiesDialog::FieldText(const QString& label) const {
    const auto* edit = findChild<QLineEdit*>(label);
    return edit != nullptr ? edit->text() : QString();
}
