#pragma once

#include <QDialog>

class CMap;
class CObjectProperties;
class CReadOnlyTextBox;
struct CRgn;

// "Object properties" ("Waypoint properties", "Track properties"): one region's type,
// label, place in its source file and its text cut out of that file.
class CObjectPropertiesDialog final : public QDialog {
    Q_OBJECT
public:
    CObjectPropertiesDialog(const CObjectProperties& properties, QWidget* parent);

    // Reads the region under the map lock and shows the dialog.
    static void Show(const CMap& map, const CRgn& rgn, QWidget* parent);

    QString FieldText(const QString& label) const;
    const CReadOnlyTextBox& TextBox() const { return *m_text; }

private:
    CReadOnlyTextBox* m_text;
};
