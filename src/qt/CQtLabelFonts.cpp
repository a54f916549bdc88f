#include "qt/CQtLabelFonts.h"

#include <QStringList>

namespace {

QFont MakeFont(int pixels, int weight) {
    // Noto Sans fills in what DejaVu Sans lacks in the same style; Chinese, Japanese and
    // Korean come from Qt's font matching (Noto Sans CJK where installed).
    QFont font;
    font.setFamilies(QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setKerning(false);
    return font;
}

}  // namespace

CQtLabelFonts::CQtLabelFonts() : m_common(MakeFont(12, QFont::Normal)), m_bold(MakeFont(14, QFont::Bold)) {}
