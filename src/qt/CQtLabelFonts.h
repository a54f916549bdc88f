#pragma once

#include <QFont>

#include "model/CTypeDesc.h"

// The label fonts, shared by drawing and measuring so that a label's measured width
// is the width it is drawn with: the common 12-pixel sans-serif font (also turned
// for rotated labels) and the bold 14-pixel font of the largest cities.
class CQtLabelFonts {
public:
    CQtLabelFonts();
    const QFont& Font(ELabelFont font) const { return font == ELabelFont::BoldCity ? m_bold : m_common; }

private:
    QFont m_common;
    QFont m_bold;
};
