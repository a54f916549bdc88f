#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "app/CMapStatistics.h"

class CListSortState;
class CMap;
class QComboBox;
class QLineEdit;
class QTreeWidget;

// "Map properties": the document's extent, its counts by kind and by type, the largest
// objects, its label coding and code page and, on request, its header text.
class CMapPropertiesDialog final : public QDialog {
    Q_OBJECT
public:
    // Declares the code page the user chose (0: none); false when nothing changed.
    using CodePageChange = std::function<bool(unsigned codePage)>;

    // Reads the map under the map lock. The document path is the file whose header the
    // "&Show header..." button shows. Without a change handler the code page is shown only.
    CMapPropertiesDialog(const CMap& map, std::string documentPath, QWidget* parent, CodePageChange change = {});

    // Shows the dialog when no job runs and the map holds at least one region or image.
    static void Show(const CMap& map, const std::string& documentPath, QWidget* parent, CodePageChange change = {});
    // The sort column and direction of the "By types:" list, kept until the program ends.
    static CListSortState& SortState();

    QTreeWidget& TypeList() const { return *m_list; }
    // The text of the field with the label ("Left:", "Total:", "Label coding:", ...); empty when none.
    QString FieldText(const QString& label) const;
    QComboBox& CodePageBox() const { return *m_codePageBox; }

private:
    void SortByColumn(int column);
    void FillList();
    void ShowHeader();
    // Reads the coding and code page from the map again and shows them.
    void ShowCoding();
    void CodePageChosen(int index);

    const CMap& m_map;
    const CodePageChange m_change;
    const std::string m_documentPath;
    uint32_t m_headerEnd = 0;
    unsigned m_codePage = 0;
    std::vector<STypeRow> m_rows;
    std::vector<std::pair<QString, QString>> m_fields;
    QTreeWidget* m_list;
    QLineEdit* m_codingField;
    QComboBox* m_codePageBox;
};
