#include "qt/CQtMeasureSession.h"

#include "platform/ITextMeasure.h"
#include "qt/CQtStyles.h"

CQtMeasureSession::CQtMeasureSession(const CQtStyles& styles)
    : m_measure(styles.Fonts()), m_previous(InstallTextMeasure(&m_measure)) {}

CQtMeasureSession::~CQtMeasureSession() { InstallTextMeasure(m_previous); }
