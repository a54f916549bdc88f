#include "gui/dialogs/CObjectPropertiesDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

#include "app/CKeyTable.h"
#include "app/CObjectProperties.h"
#include "edit/CAction.h"
#include "edit/CUndoStack.h"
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

void CObjectPropertiesDialog::Show(CMap& map, const CRgn& rgn, std::vector<CRgn*> keyRegions, CUndoStack& history,
                                   QWidget* parent) {
    std::optional<CObjectProperties> properties;
    std::unique_ptr<CKeyTable> keys;
    {
        const CMapLockGuard lock(MapLock());
        properties.emplace(rgn, RegionCodePage(rgn, MapCodePage(map)));
        keys = std::make_unique<CKeyTable>(std::move(keyRegions), MapCodePage(map));
    }
    CObjectPropertiesDialog dialog(*properties, std::move(keys), map, history, parent);
    dialog.exec();
}

CObjectPropertiesDialog::CObjectPropertiesDialog(const CObjectProperties& properties, std::unique_ptr<CKeyTable> keys,
                                                 CMap& map, CUndoStack& history, QWidget* parent)
    : CObjectPropertiesDialog(properties, parent) {
    m_keys = std::move(keys);
    m_map = &map;
    m_history = &history;
    BuildKeyEditor();
}

CObjectPropertiesDialog::~CObjectPropertiesDialog() = default;

void CObjectPropertiesDialog::BuildKeyEditor() {
    m_keyList = new QTableWidget(static_cast<int>(m_keys->Rows().size()), 2, this);
    m_keyList->setObjectName(QStringLiteral("Keys"));
    m_keyList->setHorizontalHeaderLabels({QStringLiteral("Key"), QStringLiteral("Value")});
    m_keyList->horizontalHeader()->setStretchLastSection(true);
    m_keyList->verticalHeader()->setVisible(false);
    m_keyList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_keyList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing into a cell edits it, as in a spreadsheet.
    m_keyList->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    for (int row = 0; row < m_keyList->rowCount(); ++row) {
        const CKeyTable::SRow& key = m_keys->Rows()[static_cast<size_t>(row)];
        auto* name = new QTableWidgetItem(QString::fromStdString(key.name));
        // A key that is there keeps its name; a new one is named by the user.
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        auto* value = new QTableWidgetItem(QString::fromStdString(key.value));
        if (key.mixed) value->setToolTip(QStringLiteral("The selected objects differ here."));
        m_keyList->setItem(row, 0, name);
        m_keyList->setItem(row, 1, value);
    }
    auto* add = new QPushButton(QStringLiteral("&Add key"), this);
    auto* remove = new QPushButton(QStringLiteral("&Delete key"), this);
    connect(add, &QPushButton::clicked, this, &CObjectPropertiesDialog::AddKey);
    connect(remove, &QPushButton::clicked, this, &CObjectPropertiesDialog::DeleteKey);
    auto* keyButtons = new QHBoxLayout;
    keyButtons->addWidget(add);
    keyButtons->addWidget(remove);
    keyButtons->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CObjectPropertiesDialog::ApplyKeys);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->insertWidget(1, new QLabel(QStringLiteral("Keys:"), this));
    layout->insertWidget(2, m_keyList, 1);
    layout->insertLayout(3, keyButtons);
    layout->addWidget(buttons);
    resize(560, 680);
}

void CObjectPropertiesDialog::AddKey() {
    const int row = m_keyList->rowCount();
    m_keyList->insertRow(row);
    m_keyList->setItem(row, 0, new QTableWidgetItem);
    m_keyList->setItem(row, 1, new QTableWidgetItem);
    m_keyList->setCurrentCell(row, 0);
    m_keyList->setFocus();
    m_keyList->editItem(m_keyList->item(row, 0));
}

void CObjectPropertiesDialog::DeleteKey() {
    const int row = m_keyList->currentRow();
    if (row >= 0) m_keyList->removeRow(row);
}

void CObjectPropertiesDialog::ApplyKeys() {
    // Enter in a cell being edited reaches OK before the cell has taken the text: moving
    // off the cell commits it.
    m_keyList->setCurrentIndex(QModelIndex());
    std::vector<CKeyTable::SRow> rows;
    for (int row = 0; row < m_keyList->rowCount(); ++row) {
        const QTableWidgetItem* name = m_keyList->item(row, 0);
        const QTableWidgetItem* value = m_keyList->item(row, 1);
        const QString n = name != nullptr ? name->text().trimmed() : QString();
        // A row added and left without a name is no key.
        if (n.isEmpty() && (value == nullptr || value->text().isEmpty())) continue;
        rows.push_back({n.toStdString(), value != nullptr ? value->text().toStdString() : std::string(), false});
    }
    std::string error;
    std::unique_ptr<CAction> action = m_keys->MakeAction(*m_map, rows, error);
    if (!error.empty()) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(error));
        return;
    }
    if (action) m_history->Perform(std::move(action));
    accept();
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
