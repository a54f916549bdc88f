#pragma once

#include <QFontMetrics>

#include <thread>

#include "platform/ITextMeasure.h"

class CQtLabelFonts;

// Label widths in the fonts the labels are drawn with. The map checks measure on the
// load thread: there the metrics are made from a copy of the font for that call, as
// Qt's font engines belong to the thread that made them.
class CQtTextMeasure final : public ITextMeasure {
public:
    explicit CQtTextMeasure(const CQtLabelFonts& fonts);
    int TextWidth(std::string_view utf8, ELabelFont font) override;

private:
    const CQtLabelFonts& m_fonts;
    const std::thread::id m_owner;
    QFontMetrics m_common;
    QFontMetrics m_bold;
};
