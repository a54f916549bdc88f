#include "qt/CQtTextMeasure.h"

#include <QString>

#include "qt/CQtLabelFonts.h"

CQtTextMeasure::CQtTextMeasure(const CQtLabelFonts& fonts)
    : m_fonts(fonts),
      m_owner(std::this_thread::get_id()),
      m_common(fonts.Font(ELabelFont::Common)),
      m_bold(fonts.Font(ELabelFont::BoldCity)) {}

int CQtTextMeasure::TextWidth(std::string_view utf8, ELabelFont font) {
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    if (std::this_thread::get_id() == m_owner) {
        return (font == ELabelFont::BoldCity ? m_bold : m_common).horizontalAdvance(text);
    }
    const QFont copy = m_fonts.Font(font);
    return QFontMetrics(copy).horizontalAdvance(text);
}
