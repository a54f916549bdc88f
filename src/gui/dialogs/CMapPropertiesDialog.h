#pragma once

#include <QDialog>

#include <string>
#include <vector>

#include "app/CMapStatistics.h"

class CListSortState;
class CMap;
class QTreeWidget;

// "Map properties": the document's extent, its counts by kind and by type, the largest
// objects and, on request, its header text.
class CMapPropertiesDialog final : public QDialog {
    Q_OBJECT
public:
    // Reads the map under the map lock. The document path is the file whose header the
    // "&Show header..." button shows.
    CMapPropertiesDialog(const CMap& map, std::string documentPath, QWidget* parent);

    // Shows the dialog when no job runs and the map holds at least one region or image.
    static void Show(const CMap& map, const std::string& documentPath, QWidget* parent);
    // The sort column and direction of the "By types:" list, kept until the program ends.
    static CListSortState& SortState();

    QTreeWidget& TypeList() const { return *m_list; }
    // The text of the field with the label ("Left:", "Total:", ...); empty when none.
    QString FieldText(const QString& label) const;

private:
    void SortByColumn(int column);
    void FillList();
    void ShowHeader();

    const std::string m_documentPath;
    uint32_t m_headerEnd = 0;
    unsigned m_codePage = 0;
    std::vector<STypeRow> m_rows;
    std::vector<std::pair<QString, QString>> m_fields;
    QTreeWidget* m_list;
};
