#include "qt/CQtLabelFonts.h"

namespace {

QFont MakeFont(int pixels, int weight) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setKerning(false);
    return font;
}

}  // namespace

CQtLabelFonts::CQtLabelFonts() : m_common(MakeFont(12, QFont::Normal)), m_bold(MakeFont(14, QFont::Bold)) {}
