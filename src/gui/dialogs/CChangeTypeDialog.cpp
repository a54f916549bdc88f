#include "gui/dialogs/CChangeTypeDialog.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/CListSortState.h"
#include "gui/dialogs/ListColumns.h"

namespace {

constexpr int kTypeCodeRole = Qt::UserRole;

uint16_t TypeCodeOf(const QTreeWidgetItem& item) { return static_cast<uint16_t>(item.data(0, kTypeCodeRole).toUInt()); }

}  // namespace

CListSortState& CChangeTypeDialog::SortState() {
    static CListSortState state;
    return state;
}

CChangeTypeDialog::CChangeTypeDialog(uint16_t kind, uint16_t currentCode, std::function<void(uint16_t)> apply,
                                     QWidget* parent)
    : QDialog(parent), m_types(kind), m_applyCode(std::move(apply)), m_list(new QTreeWidget(this)) {
    setWindowTitle(QStringLiteral("Change region type"));
    m_list->setColumnCount(CTypeList::kColumnCount);
    m_list->setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Description")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->header()->setSectionsClickable(true);
    m_list->header()->setStretchLastSection(false);
    connect(m_list->header(), &QHeaderView::sectionClicked, this, &CChangeTypeDialog::SortByColumn);
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    FillList(currentCode);
    constexpr int kColumnWidths[CTypeList::kColumnCount] = {50, 200};
    SetColumnWidths(*m_list, kColumnWidths);
    // Scrolled to the current type once the widths are set.
    if (m_list->currentItem() != nullptr) m_list->scrollToItem(m_list->currentItem());

    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    m_cancel = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    m_apply = buttons->addButton(QStringLiteral("&Apply"), QDialogButtonBox::ApplyRole);
    m_ok->setDefault(true);
    m_ok->setEnabled(false);
    m_apply->setEnabled(false);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        Apply();
        accept();
    });
    connect(m_apply, &QPushButton::clicked, this, &CChangeTypeDialog::Apply);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    resize(320, 420);
    m_list->setFocus();
}

void CChangeTypeDialog::FillList(std::optional<uint16_t> select) {
    m_list->clear();
    QTreeWidgetItem* chosen = nullptr;
    for (const CTypeList::SRow& row : m_types.Rows()) {
        auto* item = new QTreeWidgetItem(m_list, {QString::fromStdString(row.code), QString::fromStdString(row.description)});
        item->setData(0, kTypeCodeRole, row.typeCode);
        if (select && row.typeCode == *select) chosen = item;
    }
    if (chosen == nullptr) return;
    m_list->setCurrentItem(chosen);
    chosen->setSelected(true);
    m_list->scrollToItem(chosen);
}

bool CChangeTypeDialog::eventFilter(QObject* watched, QEvent* event) {
    const bool inList = watched == m_list || watched == m_list->viewport();
    if (inList && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)) {
        m_ok->setEnabled(true);
        m_apply->setEnabled(true);
    }
    return QDialog::eventFilter(watched, event);
}

void CChangeTypeDialog::SortByColumn(int column) {
    CListSortState& state = SortState();
    state.Click(column);
    // The selected row stays selected in its new place.
    const QTreeWidgetItem* current = m_list->currentItem();
    const std::optional<uint16_t> keep = current != nullptr ? std::optional(TypeCodeOf(*current)) : std::nullopt;
    m_types.Sort(state.Column(), state.IsDescending());
    m_list->header()->setSortIndicatorShown(true);
    m_list->header()->setSortIndicator(column, state.IsDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
    FillList(keep);
}

void CChangeTypeDialog::Apply() {
    const QTreeWidgetItem* item = m_list->currentItem();
    if (item == nullptr) return;
    m_applyCode(TypeCodeOf(*item));
}
