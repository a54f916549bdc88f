#include <gtest/gtest.h>

#include <QImage>

#include <future>
#include <thread>

#include "qt/CQtCanvas.h"
#include "qt/CQtTextMeasure.h"
#include "qt/QtTestEnvironment.h"

namespace {

TEST(QtTextMeasureTest, MeasuresWithTheDrawingFontOnAnyThread) {
    CQtTextMeasure measure(TestStyles().Fonts());
    QImage image(10, 10, QImage::Format_RGB32);
    CQtCanvas canvas(image, TestStyles());
    for (const ELabelFont font : {ELabelFont::Common, ELabelFont::BoldCity}) {
        const int width = measure.TextWidth("Karteo Dolne", font);
        EXPECT_EQ(width, canvas.MeasureText("Karteo Dolne", font).width);
        EXPECT_GT(width, 40);
        // The load thread measures the same.
        auto other = std::async(std::launch::async, [&] { return measure.TextWidth("Karteo Dolne", font); });
        EXPECT_EQ(other.get(), width);
    }
    EXPECT_GT(measure.TextWidth("Karteo", ELabelFont::BoldCity), measure.TextWidth("Karteo", ELabelFont::Common));
}

TEST(QtCanvasTest, ExclusiveOrInvertsTheDotPatternAndUndoesItself) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(10, 100, 200));
    {
        CQtCanvas canvas(image, TestStyles());
        canvas.XorPatternRect({0, 0, 16, 16});
    }
    int inverted = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb c = image.pixel(x, y) & 0xffffff;
            if (c == (qRgb(245, 155, 55) & 0xffffff)) ++inverted;
            else EXPECT_EQ(c, qRgb(10, 100, 200) & 0xffffff) << x << "," << y;
        }
    EXPECT_EQ(inverted, 8 * 4);  // eight dots in every 8 x 8 cell
    {
        CQtCanvas canvas(image, TestStyles());
        canvas.XorPatternRect({0, 0, 16, 16});
    }
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(image.pixel(x, y) & 0xffffff, qRgb(10, 100, 200) & 0xffffff);
}

TEST(QtCanvasTest, FrameRectIsOnePixelInsideTheBox) {
    QImage image(12, 12, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        CQtCanvas canvas(image, TestStyles());
        canvas.FrameRect({2, 2, 10, 10}, {0, 0, 0});
    }
    EXPECT_EQ(image.pixel(2, 2) & 0xffffff, 0u);
    EXPECT_EQ(image.pixel(9, 9) & 0xffffff, 0u);
    EXPECT_EQ(image.pixel(10, 10) & 0xffffff, 0xffffffu);
    EXPECT_EQ(image.pixel(5, 5) & 0xffffff, 0xffffffu);
}

}  // namespace
