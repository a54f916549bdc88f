#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <string>
#include <utility>

#include "qt/CQtCanvas.h"
#include "qt/CQtStyles.h"
#include "qt/QtTestEnvironment.h"

namespace {

// The label as Qt's own drawText places it: the copies of the halo a screen pixel off
// diagonally (also for a turned label), then the text, each shaped by drawText, from the
// same alignment offset.
QImage Reference(const std::string& text, const STextStyle& style, qreal ratio) {
    QImage image(static_cast<int>(240 * ratio), static_cast<int>(120 * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::lightGray);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(TestStyles().Fonts().Font(style.font));
    const QString s = QString::fromStdString(text);
    const QPoint offset = AlignedTextOffset(painter.fontMetrics(), s, style.align);
    const int dx = offset.x();
    const int dy = offset.y();
    const auto drawAt = [&](int x, int y) {
        painter.save();
        painter.translate(x, y);
        painter.rotate(-style.angle);
        painter.drawText(QPoint(dx, dy), s);
        painter.restore();
    };
    if (style.halo) {
        painter.setPen(Qt::white);
        for (const auto& [hx, hy] : {std::pair{-1, -1}, std::pair{1, -1}, std::pair{-1, 1}, std::pair{1, 1}})
            drawAt(120 + hx, 60 + hy);
    }
    painter.setPen(QColor(style.color.r, style.color.g, style.color.b));
    drawAt(120, 60);
    return image;
}

QImage Drawn(const std::string& text, const STextStyle& style, qreal ratio) {
    QImage image(static_cast<int>(240 * ratio), static_cast<int>(120 * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::lightGray);
    CQtCanvas canvas(image, TestStyles());
    canvas.DrawText(120, 60, text, style);
    return image;
}

// A label shaped once for its halo and text lands on the pixels of Qt's drawText, for
// every alignment, font, angle and script, on plain and high-resolution screens.
TEST(CanvasTextTest, LabelsArePixelForPixelQtsDrawText) {
    const std::string texts[] = {"Rynek", "ul. Długa 12", "Żółć gęślą", "Москва", "שלום עולם", "Tel Aviv שלום", "a  b ", "W"};
    const ETextAlign aligns[] = {ETextAlign::LeftTop, ETextAlign::CentreBaseline, ETextAlign::CentreBottom,
                                 ETextAlign::CentreMiddle};
    for (const std::string& text : texts)
        for (const ETextAlign align : aligns)
            for (const int angle : {0, 30, -90})
                for (const bool halo : {false, true})
                    for (const ELabelFont font : {ELabelFont::Common, ELabelFont::BoldCity})
                        for (const qreal ratio : {1.0, 2.0}) {
                            const STextStyle style{font, {20, 40, 160}, align, angle, halo};
                            EXPECT_TRUE(Drawn(text, style, ratio) == Reference(text, style, ratio))
                                << text << ", align " << static_cast<int>(align) << ", angle " << angle << ", halo "
                                << halo << ", ratio " << ratio;
                        }
}

}  // namespace
