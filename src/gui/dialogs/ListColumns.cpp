#include "gui/dialogs/ListColumns.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>

void SetColumnWidths(QTreeWidget& list, std::span<const int> widths) {
    // The tree view hides the view's public size hint of a column; the view's is the same.
    const QAbstractItemView& view = list;
    for (size_t i = 0; i < widths.size(); ++i) {
        const int column = static_cast<int>(i);
        const int needed = std::max(view.sizeHintForColumn(column), list.header()->sectionSizeHint(column));
        list.setColumnWidth(column, std::max(widths[i], needed));
    }
}
