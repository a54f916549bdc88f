#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>

#include "app/CTypeList.h"

class CListSortState;
class QPushButton;
class QTreeWidget;

// "Change region type": the types of the region's kind with the current one selected.
// "&OK" applies and closes, "&Apply" applies and stays, "&Cancel" closes; both apply
// buttons wait for a click or a key in the list.
class CChangeTypeDialog final : public QDialog {
    Q_OBJECT
public:
    // apply gets the chosen type code and records the change.
    CChangeTypeDialog(uint16_t kind, uint16_t currentCode, std::function<void(uint16_t)> apply, QWidget* parent);

    // The sort column and direction of the list, kept until the program ends.
    static CListSortState& SortState();

    QTreeWidget& List() const { return *m_list; }
    QPushButton& OkButton() const { return *m_ok; }
    QPushButton& ApplyButton() const { return *m_apply; }
    QPushButton& CancelButton() const { return *m_cancel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillList(std::optional<uint16_t> select);
    void SortByColumn(int column);
    void Apply();

    CTypeList m_types;
    std::function<void(uint16_t)> m_applyCode;
    QTreeWidget* m_list;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_apply = nullptr;
};
