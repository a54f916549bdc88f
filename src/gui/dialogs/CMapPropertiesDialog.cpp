#include "gui/dialogs/CMapPropertiesDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>

#include "app/CListSortState.h"
#include "app/MapHeaderText.h"
#include "gui/dialogs/CMapHeaderDialog.h"
#include "gui/dialogs/ListColumns.h"
#include "model/CMap.h"
#include "model/CodePage.h"
#include "model/MapLock.h"
#include "platform/JobFlags.h"

namespace {

constexpr int kColumnWidths[CMapStatistics::kColumnCount] = {50, 50, 200, 50, 60};

QString Number(uint64_t n) { return QString::number(n); }

QLineEdit* ReadOnlyField(const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setReadOnly(true);
    return edit;
}

}  // namespace

CListSortState& CMapPropertiesDialog::SortState() {
    static CListSortState state;
    return state;
}

void CMapPropertiesDialog::Show(const CMap& map, const std::string& documentPath, QWidget* parent,
                                CodePageChange change) {
    if (BusyFlag()) return;
    {
        const CMapLockGuard lock(MapLock());
        if (map.RegionCount() == 0 && map.images.empty()) return;
    }
    CMapPropertiesDialog dialog(map, documentPath, parent, std::move(change));
    dialog.exec();
}

CMapPropertiesDialog::CMapPropertiesDialog(const CMap& map, std::string documentPath, QWidget* parent,
                                           CodePageChange change)
    : QDialog(parent),
      m_map(map),
      m_change(std::move(change)),
      m_documentPath(std::move(documentPath)),
      m_list(new QTreeWidget(this)),
      m_codingField(ReadOnlyField(QString(), this)),
      m_codePageBox(new QComboBox(this)) {
    setWindowTitle(QStringLiteral("Map properties"));
    {
        const CMapLockGuard lock(MapLock());
        const CMapStatistics stats(map);
        m_headerEnd = map.headerEnd;
        m_rows = stats.rows;
        const auto text = [](const std::string& s) { return QString::fromStdString(s); };
        m_fields = {
            {QStringLiteral("Left:"), text(CMapStatistics::LongitudeText(stats.bounds.x0))},
            {QStringLiteral("Right:"), text(CMapStatistics::LongitudeText(stats.bounds.x1))},
            {QStringLiteral("Top:"), text(CMapStatistics::LatitudeText(stats.bounds.y1))},
            {QStringLiteral("Bottom:"), text(CMapStatistics::LatitudeText(stats.bounds.y0))},
            {QStringLiteral("POI/Points:"), Number(stats.poiAndPoints)},
            {QStringLiteral("Polylines:"), Number(stats.polylines)},
            {QStringLiteral("Polygons:"), Number(stats.polygons)},
            {QStringLiteral("Total:"), Number(stats.Total())},
            {QStringLiteral("Max number of elements per region:"), Number(stats.maxElements)},
            {QStringLiteral("Max number of points per element:"), Number(stats.maxPoints)},
            {QStringLiteral("Total points:"), Number(stats.totalPoints)},
        };
    }

    // Bounds on the left, counts on the right, the maxima and the total below.
    auto* fields = new QGridLayout;
    const auto addField = [&](size_t index, int row, int column) {
        fields->addWidget(new QLabel(m_fields[index].first, this), row, column * 2);
        fields->addWidget(ReadOnlyField(m_fields[index].second, this), row, column * 2 + 1);
    };
    for (int i = 0; i < 4; ++i) {
        addField(static_cast<size_t>(i), i, 0);
        addField(static_cast<size_t>(4 + i), i, 1);
    }
    auto* more = new QFormLayout;
    for (size_t i = 8; i < m_fields.size(); ++i) more->addRow(m_fields[i].first, ReadOnlyField(m_fields[i].second, this));
    more->addRow(QStringLiteral("Label coding:"), m_codingField);
    more->addRow(QStringLiteral("Code &page:"), m_codePageBox);
    m_codePageBox->setEnabled(static_cast<bool>(m_change));
    connect(m_codePageBox, &QComboBox::activated, this, &CMapPropertiesDialog::CodePageChosen);
    ShowCoding();

    m_list->setColumnCount(CMapStatistics::kColumnCount);
    m_list->setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Kind"), QStringLiteral("Description"),
                             QStringLiteral("Count"), QStringLiteral("Size")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->header()->setSectionsClickable(true);
    m_list->header()->setStretchLastSection(false);
    connect(m_list->header(), &QHeaderView::sectionClicked, this, &CMapPropertiesDialog::SortByColumn);
    FillList();
    SetColumnWidths(*m_list, kColumnWidths);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* header = buttons->addButton(QStringLiteral("&Show header..."), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    close->setDefault(true);
    header->setAutoDefault(false);
    connect(header, &QPushButton::clicked, this, &CMapPropertiesDialog::ShowHeader);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(more);
    layout->addWidget(new QLabel(QStringLiteral("By types:"), this));
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    resize(520, 560);
}

QString CMapPropertiesDialog::FieldText(const QString& label) const {
    if (label == QStringLiteral("Label coding:")) return m_codingField->text();
    if (label == QStringLiteral("Code page:")) return m_codePageBox->currentText();
    for (const auto& [name, value] : m_fields)
        if (name == label) return value;
    return {};
}

void CMapPropertiesDialog::SortByColumn(int column) {
    CListSortState& state = SortState();
    state.Click(column);
    CMapStatistics::SortRows(m_rows, state.Column(), state.IsDescending());
    m_list->header()->setSortIndicatorShown(true);
    m_list->header()->setSortIndicator(column, state.IsDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
    FillList();
}

void CMapPropertiesDialog::FillList() {
    m_list->clear();
    QList<QTreeWidgetItem*> items;
    for (const STypeRow& row : m_rows) {
        QStringList cells;
        for (int c = 0; c < CMapStatistics::kColumnCount; ++c)
            cells << QString::fromStdString(CMapStatistics::CellText(row, c));
        items << new QTreeWidgetItem(cells);
    }
    m_list->addTopLevelItems(items);
}

void CMapPropertiesDialog::ShowHeader() {
    CMapHeaderDialog header(ReadMapHeaderText(m_documentPath, m_headerEnd, m_codePage), this);
    header.exec();
}

void CMapPropertiesDialog::ShowCoding() {
    SLabelCoding coding;
    std::optional<std::string> declared;
    {
        const CMapLockGuard lock(MapLock());
        coding = MapLabelCoding(m_map);
        declared = DeclaredCodePage(m_map);
    }
    m_codePage = coding.codePage;
    m_codingField->setText(QString::fromLatin1(LabelCodingName(coding.coding)));

    // "(none)", the offered pages, and a declared page that is neither, as it is written.
    m_codePageBox->clear();
    m_codePageBox->addItem(QStringLiteral("(none)"), 0u);
    int current = 0;
    for (const unsigned page : OfferedCodePages()) {
        m_codePageBox->addItem(QString::fromStdString(CodePageName(page)), page);
        if (declared && *declared == std::to_string(page)) current = m_codePageBox->count() - 1;
    }
    if (declared && current == 0) {
        const QString written = QString::fromStdString(DecodeUnlessUtf8(*declared, kDefaultCodePage));
        const QString text = IsKnownCodePage(coding.codePage) && std::to_string(coding.codePage) == *declared
                                 ? QString::fromStdString(CodePageName(coding.codePage))
                                 : written + QStringLiteral(" (not known, read as %1)").arg(kDefaultCodePage);
        m_codePageBox->addItem(text, QVariant());
        current = m_codePageBox->count() - 1;
    }
    m_codePageBox->setCurrentIndex(current);
}

void CMapPropertiesDialog::CodePageChosen(int index) {
    const QVariant page = m_codePageBox->itemData(index);
    // The declaration as written is not something to choose anew.
    if (m_change && page.isValid()) m_change(page.toUInt());
    ShowCoding();
}
