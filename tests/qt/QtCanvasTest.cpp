#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <future>
#include <span>
#include <thread>
#include <vector>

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

// Distance from the centre of pixel (x, y) to the polyline.
double DistanceToLine(std::span<const SScreenPoint> points, int x, int y) {
    const double px = x + 0.5, py = y + 0.5;
    double best = 1e9;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double ax = points[i - 1].x, ay = points[i - 1].y;
        const double dx = points[i].x - ax, dy = points[i].y - ay;
        const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        best = std::min(best, std::hypot(px - ax - t * dx, py - ay - t * dy));
    }
    return best;
}

TEST(QtCanvasTest, WideLineHasNoGapAtItsBendsAndKeepsItsWidth) {
    // A right angle, an acute bend and a shallow one: where separately drawn pieces
    // of a line would part, or spread, first.
    const std::vector<SScreenPoint> line = {{10, 10}, {40, 10}, {40, 40}, {15, 25}, {12, 50}};
    for (const int width : {2, 3, 4}) {
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            CQtCanvas canvas(image, TestStyles());
            canvas.DrawPolyline(line, {EPenStyle::Solid, static_cast<uint8_t>(width), {200, 0, 0}});
        }
        const double half = width / 2.0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x) {
                const double d = DistanceToLine(line, x, y);
                const QRgb c = image.pixel(x, y) & 0xffffff;
                if (d <= half - 0.5) {
                    EXPECT_EQ(c, 0xc80000u) << "width " << width << " gap at " << x << "," << y;
                }
                // Square ends and bends reach at most the corner of the pen's square.
                if (d > half * std::sqrt(2.0) + 1) {
                    EXPECT_EQ(c, 0xffffffu) << "width " << width << " spread to " << x << "," << y;
                }
            }
        // The ends are square: they reach half the width past the end points.
        EXPECT_EQ(image.pixel(10 - width / 2, 10) & 0xffffff, 0xc80000u) << width;
        EXPECT_EQ(image.pixel(12, 50 + width / 2 - 1) & 0xffffff, 0xc80000u) << width;
        EXPECT_EQ(image.pixel(10 - width / 2 - 2, 10) & 0xffffff, 0xffffffu) << width;
    }
}

TEST(QtCanvasTest, WideDashesRunOnAcrossShortSegments) {
    // A dashed line of many one-pixel steps still has its gaps: the dash pattern
    // must not start afresh at every point.
    std::vector<SScreenPoint> line;
    for (int x = 5; x <= 95; ++x) line.push_back({x, 10});
    QImage image(100, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        CQtCanvas canvas(image, TestStyles());
        canvas.DrawPolyline(line, {EPenStyle::Dash, 2, {0, 0, 0}});
    }
    int inked = 0;
    for (int x = 5; x < 95; ++x) inked += (image.pixel(x, 10) & 0xffffff) == 0;
    EXPECT_GT(inked, 20);
    EXPECT_LT(inked, 80);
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

// A hatch is filled from a tile many pattern periods wide, so that Qt blends long runs;
// the pixels are those of Qt's own pattern brush, from any brush origin, across the tile's
// edges as well.
TEST(QtCanvasTest, HatchesAreQtsPatternsFromAnyOrigin) {
    const struct {
        EBrushStyle style;
        Qt::BrushStyle pattern;
    } hatches[] = {{EBrushStyle::DiagonalCrossHatch, Qt::DiagCrossPattern},
                   {EBrushStyle::BackwardDiagonalHatch, Qt::BDiagPattern}};
    const rgb_t blue{0, 0, 255};
    const std::vector<SScreenPoint> ring = {{3, 2}, {597, 9}, {580, 61}, {11, 70}};
    for (const auto& h : hatches)
        for (const QPoint origin : {QPoint(0, 0), QPoint(-37, 11), QPoint(-300, 5), QPoint(251, -3)}) {
            QImage ours(600, 72, QImage::Format_RGB32);
            ours.fill(Qt::white);
            {
                CQtCanvas canvas(ours, TestStyles());
                canvas.SetBrushOrigin(origin.x(), origin.y());
                canvas.DrawPolygon(ring, SPenStyle{}, SBrushStyle{h.style, blue});
            }
            QImage qts(600, 72, QImage::Format_RGB32);
            qts.fill(Qt::white);
            {
                QPainter painter(&qts);
                painter.setPen(Qt::NoPen);
                painter.setBrushOrigin(origin);
                painter.setBrush(QBrush(QColor(0, 0, 255), h.pattern));
                QPolygon polygon;
                for (const SScreenPoint& p : ring) polygon << QPoint(p.x, p.y);
                painter.drawPolygon(polygon, Qt::OddEvenFill);
            }
            EXPECT_EQ(ours, qts) << static_cast<int>(h.style) << " from " << origin.x() << "," << origin.y();
        }
}
