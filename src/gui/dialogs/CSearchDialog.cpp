#include "gui/dialogs/CSearchDialog.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "model/CMap.h"
#include "model/CodePage.h"
#include "model/MapLock.h"
#include "model/TypeCatalogue.h"

namespace {

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

CSearchDialog::CSearchDialog(const CMap& map, SHandlers handlers, QWidget* parent)
    : QDialog(parent),
      m_map(map),
      m_handlers(std::move(handlers)),
      m_field(new QLineEdit(this)),
      m_list(new QTreeWidget(this)),
      m_summary(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Search"));
    setModal(false);
    m_field->setPlaceholderText(QStringLiteral("Name of a place, street or object"));
    m_field->setClearButtonEnabled(true);
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({QStringLiteral("Label"), QStringLiteral("Type"), QStringLiteral("Kind")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->setColumnWidth(1, 140);
    m_list->setColumnWidth(2, 60);
    m_list->setFocusPolicy(Qt::ClickFocus);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_field);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_summary);
    resize(340, 300);

    connect(m_field, &QLineEdit::textChanged, this, [this] { Query(); });
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        const int row = m_list->currentItem() != nullptr ? m_list->indexOfTopLevelItem(m_list->currentItem()) : 0;
        ShowRow(row);
    });
    connect(m_list, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { ShowRow(m_list->indexOfTopLevelItem(item)); });
    m_field->installEventFilter(this);

    // F3 and Shift+F3 anywhere in the dialog, as in the main window.
    for (const auto& shortcut : {std::pair{QKeySequence(Qt::Key_F3), 1}, std::pair{QKeySequence(Qt::SHIFT | Qt::Key_F3), -1}}) {
        auto* next = new QAction(this);
        next->setShortcut(shortcut.first);
        const int direction = shortcut.second;
        connect(next, &QAction::triggered, this, [this, direction] { ShowNext(direction); });
        addAction(next);
    }
}

void CSearchDialog::Open() {
    EnsureIndex();
    if (!m_placed && parentWidget() != nullptr) {
        // At the window's right edge and right of its middle, where the found object is shown.
        const QWidget* frame = parentWidget()->window();
        const int x = std::max(frame->width() / 2 + 40, frame->width() - width() - 24);
        move(frame->mapToGlobal(QPoint(x, 72)));
        m_placed = true;
    }
    show();
    raise();
    activateWindow();
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
}

bool CSearchDialog::EnsureIndex() {
    const uint64_t revision = m_handlers.revision();
    if (m_indexValid && revision == m_revision) return false;
    // The results may name regions of a map that is gone: they go before anything else.
    m_result = {};
    m_list->clear();
    m_index.Clear();
    m_indexValid = false;
    if (m_handlers.busy()) return true;
    const CMapLockGuard lock(MapLock());
    m_index.Build(m_map);
    m_indexValid = true;
    m_revision = revision;
    return true;
}

void CSearchDialog::Query() {
    EnsureIndex();
    const QByteArray text = m_field->text().toUtf8();
    m_result = m_indexValid ? m_index.Find(std::string_view(text.constData(), static_cast<size_t>(text.size())))
                            : SSearchResult{};
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    QList<QTreeWidgetItem*> items;
    {
        const CMapLockGuard lock(MapLock());
        const unsigned mapCodePage = MapCodePage(m_map);
        for (const SSearchHit& hit : m_result.hits) {
            const CRgn& rgn = *hit.region;
            const unsigned codePage = RegionCodePage(rgn, mapCodePage);
            QString label = FromUtf8(DecodeLabel(rgn.label, codePage));
            if (hit.key >= 0) {
                // A match in a key: its name and value after the label, if there is one.
                const std::string_view name = kSearchKeys[static_cast<std::size_t>(hit.key)];
                const std::string value = DecodeLabel(rgn.keys.Get(name).value_or(""), codePage);
                const QString matched = FromUtf8(std::string(name)) + QStringLiteral(": ") + FromUtf8(value);
                label = label.isEmpty() ? matched : label + QStringLiteral(" (") + matched + u')';
            }
            auto* item = new QTreeWidgetItem;
            item->setText(0, label);
            item->setText(1, QString::fromUtf8(rgn.type->name));
            item->setText(2, QString::fromUtf8(KindName(rgn.kind)));
            items.push_back(item);
        }
    }
    m_list->addTopLevelItems(items);
    if (!items.isEmpty()) m_list->setCurrentItem(items.front());
    m_list->setUpdatesEnabled(true);

    if (text.isEmpty())
        m_summary->clear();
    else if (m_result.total == 0)
        m_summary->setText(QStringLiteral("Nothing found"));
    else if (m_result.total > m_result.hits.size())
        m_summary->setText(QStringLiteral("%1 found, the first %2 shown").arg(m_result.total).arg(m_result.hits.size()));
    else
        m_summary->setText(QStringLiteral("%1 found").arg(m_result.total));
}

void CSearchDialog::ShowRow(int row) {
    if (m_handlers.busy()) return;
    // After an edit the rows are those of the new results.
    if (EnsureIndex()) Query();
    if (row < 0 || row >= static_cast<int>(m_result.hits.size())) return;
    const CRgn* rgn = m_result.hits[static_cast<size_t>(row)].region;
    {
        const CMapLockGuard lock(MapLock());
        if (rgn->IsDeleted()) return;
    }
    m_list->setCurrentItem(m_list->topLevelItem(row));
    m_handlers.show(*rgn);
}

bool CSearchDialog::ShowNext(int direction) {
    if (EnsureIndex()) Query();
    const int count = static_cast<int>(m_result.hits.size());
    if (count == 0) return false;
    QTreeWidgetItem* current = m_list->currentItem();
    const int row = current == nullptr ? 0 : (m_list->indexOfTopLevelItem(current) + direction + count) % count;
    ShowRow(row);
    return true;
}

bool CSearchDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        // Up and Down walk the list while the typing stays in the field.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up || key->key() == Qt::Key_PageDown ||
            key->key() == Qt::Key_PageUp) {
            QCoreApplication::sendEvent(m_list, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
