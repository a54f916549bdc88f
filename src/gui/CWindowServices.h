#pragma once

#include "qt/CQtImageDecoder.h"
#include "qt/CQtMeasureSession.h"
#include "qt/CQtStyles.h"

// What the editor's window needs around it while it lives: the file formats, Qt's image
// decoder for calibrated images, the styles and the label measurement that use its fonts.
// The program and the start-up benchmark make the window with the same services.
class CWindowServices {
public:
    CWindowServices();
    ~CWindowServices();
    CWindowServices(const CWindowServices&) = delete;
    CWindowServices& operator=(const CWindowServices&) = delete;

    CQtStyles& Styles() { return m_styles; }

private:
    CQtImageDecoder m_decoder;
    CQtStyles m_styles;
    CQtMeasureSession m_measure;
};
