#pragma once

#include <QDialog>

class CImageProperties;
class CReadOnlyTextBox;
struct CRasterImage;

// "Image properties": a raster image's calibration file, size, placement and the
// calibration points its file gives.
class CImagePropertiesDialog final : public QDialog {
    Q_OBJECT
public:
    CImagePropertiesDialog(const CImageProperties& properties, QWidget* parent);

    // Reads the image under the map lock and shows the dialog.
    static void Show(const CRasterImage& image, QWidget* parent);

    QString FieldText(const QString& label) const;
    const CReadOnlyTextBox& TextBox() const { return *m_text; }

private:
    CReadOnlyTextBox* m_text;
};
