#pragma once

#include <QDialog>

#include <functional>

#include "app/CSearchIndex.h"

class CMap;
class QLabel;
class QLineEdit;
class QTreeWidget;
struct CRgn;

// "Search": a field over the labels of the loaded map and the list of what they match,
// which follows the text as one types (case and accents ignored). Choosing a result (Enter,
// a double click, F3 for the next one) selects that object and shows it. Modeless: it
// stays open while one works on the map.
class CSearchDialog final : public QDialog {
    Q_OBJECT
public:
    struct SHandlers {
        std::function<void(const CRgn&)> show;  // select the object and bring it into view
        std::function<bool()> busy;             // a load or save job runs
        std::function<uint64_t()> revision;     // of the document: a change means new results
    };

    CSearchDialog(const CMap& map, SHandlers handlers, QWidget* parent);

    // Opens or raises the dialog with the field focused and its text selected.
    void Open();
    // Shows the result after (or before) the current one; false when there is none.
    bool ShowNext(int direction = 1);

    QLineEdit& Field() const { return *m_field; }
    QTreeWidget& Results() const { return *m_list; }
    QLabel& Summary() const { return *m_summary; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Query();
    void ShowRow(int row);
    // Builds the index when the document changed since it was built; true when it did.
    bool EnsureIndex();

    const CMap& m_map;
    SHandlers m_handlers;
    CSearchIndex m_index;
    bool m_indexValid = false;
    bool m_placed = false;
    uint64_t m_revision = 0;
    SSearchResult m_result;
    QLineEdit* m_field;
    QTreeWidget* m_list;
    QLabel* m_summary;
};
