#pragma once

#include "qt/CQtTextMeasure.h"

class CQtStyles;
class ITextMeasure;

// Measures label text in the fonts of the styles for as long as it lives, then puts
// back the measurement that was installed before.
class CQtMeasureSession {
public:
    explicit CQtMeasureSession(const CQtStyles& styles);
    ~CQtMeasureSession();
    CQtMeasureSession(const CQtMeasureSession&) = delete;
    CQtMeasureSession& operator=(const CQtMeasureSession&) = delete;

private:
    CQtTextMeasure m_measure;
    ITextMeasure* m_previous;
};
