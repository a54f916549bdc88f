#pragma once

#include <QDialog>

#include <memory>
#include <vector>

class CKeyTable;
class CMap;
class CObjectProperties;
class CReadOnlyTextBox;
class CUndoStack;
class QTableWidget;
struct CRgn;

// "Object properties" ("Waypoint properties", "Track properties"): one region's type,
// label, place in its source file and its text cut out of that file. With a key table
// its key lines are listed for editing (those of every selected region they share):
// change a value, "&Add key", "&Delete key"; OK applies them as one undo step.
class CObjectPropertiesDialog final : public QDialog {
    Q_OBJECT
public:
    CObjectPropertiesDialog(const CObjectProperties& properties, QWidget* parent);
    // With the key editor on the regions' key lines; OK records the edit in the history.
    CObjectPropertiesDialog(const CObjectProperties& properties, std::unique_ptr<CKeyTable> keys, CMap& map,
                            CUndoStack& history, QWidget* parent);
    ~CObjectPropertiesDialog() override;

    // Reads the region under the map lock and shows the dialog.
    static void Show(const CMap& map, const CRgn& rgn, QWidget* parent);
    // The same with the key editor on the regions (the shown one among them).
    static void Show(CMap& map, const CRgn& rgn, std::vector<CRgn*> keyRegions, CUndoStack& history, QWidget* parent);

    QString FieldText(const QString& label) const;
    const CReadOnlyTextBox& TextBox() const { return *m_text; }
    // Null without the key editor.
    QTableWidget* KeyList() const { return m_keyList; }

private:
    void BuildKeyEditor();
    void AddKey();
    void DeleteKey();
    void ApplyKeys();

    CReadOnlyTextBox* m_text;
    std::unique_ptr<CKeyTable> m_keys;
    CMap* m_map = nullptr;
    CUndoStack* m_history = nullptr;
    QTableWidget* m_keyList = nullptr;
};
