#include <gtest/gtest.h>

#include <QImage>

#include <atomic>
#include <cmath>
#include <random>
#include <vector>

#include "qt/CQtCanvas.h"
#include "qt/CQtCanvasBands.h"
#include "qt/QtTestEnvironment.h"
#include "view/CCanvasRecorder.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Lines that wander far out of the picture on every side and come back, with many
// points out there, as a zoomed-in view of long roads and boundaries gives.
// With short steps they stay long in the picture, above and below the bands.
std::vector<std::vector<SScreenPoint>> WanderingLines(unsigned seed, double shortest = 3, double spread = 9) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<std::vector<SScreenPoint>> lines;
    for (int i = 0; i < 12; ++i) {
        std::vector<SScreenPoint> line;
        double x = kWidth * unit(random), y = kHeight * unit(random), heading = 6.28 * unit(random);
        for (int k = 0; k < 400; ++k) {
            line.push_back({static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))});
            heading += 0.6 * (unit(random) - 0.5);
            // Pulled back towards the picture now and then, so that it re-enters.
            if (k % 80 == 79) heading = std::atan2(kHeight / 2.0 - y, kWidth / 2.0 - x);
            const double step = shortest + spread * unit(random);
            x += step * std::cos(heading);
            y += step * std::sin(heading);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

constexpr SPenStyle kPens[] = {
    {EPenStyle::Solid, 1, {0, 0, 0}},   {EPenStyle::Solid, 3, {200, 0, 0}}, {EPenStyle::Dash, 1, {0, 0, 255}},
    {EPenStyle::Dot, 1, {0, 160, 0}},
};

enum class EShapes { Lines, Filled, Outlined, ClosedLines };

// Every third line as a polygon: filled, or outlined only (whose pixels no band may move).
// Closed lines end where they start, which a stroker steps as a ring.
void Draw(ICanvas& canvas, const std::vector<std::vector<SScreenPoint>>& lines, EShapes shapes) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SPenStyle& pen = kPens[i % std::size(kPens)];
        if (shapes == EShapes::ClosedLines) {
            std::vector<SScreenPoint> ring = lines[i];
            ring.push_back(ring.front());
            canvas.DrawPolyline(ring, pen);
            continue;
        }
        if (shapes != EShapes::Lines && i % 3 == 0)
            canvas.DrawPolygon(lines[i], pen,
                               shapes == EShapes::Filled ? SBrushStyle{EBrushStyle::Solid, {230, 200, 120}} : SBrushStyle{});
        else
            canvas.DrawPolyline(lines[i], pen);
    }
}

QImage Blank(qreal ratio) {
    QImage image(static_cast<int>(kWidth * ratio), static_cast<int>(kHeight * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

// Drawn from a recording into bands, which joins the runs of points beyond each band.
QImage Replayed(const std::vector<std::vector<SScreenPoint>>& lines, EShapes shapes, int bandCount, qreal ratio) {
    QImage image = Blank(ratio);
    CQtCanvas target(image, TestStyles());
    CCanvasRecorder recorder;
    recorder.Reset(target);
    Draw(recorder, lines, shapes);
    CQtCanvasBands bands(image, TestStyles(), bandCount);
    const std::atomic<bool> stop{false};
    std::vector<SScreenPoint> scratch;
    for (int b = 0; b < bands.Count(); ++b) {
        const SScreenRect rows = bands.Rect(b);
        EXPECT_TRUE(recorder.Replay(bands.Band(b), rows.top, rows.bottom, stop, scratch));
    }
    return image;
}

// Drawn straight into each band, every point as it is: the same clips, nothing joined.
QImage Direct(const std::vector<std::vector<SScreenPoint>>& lines, EShapes shapes, int bandCount, qreal ratio) {
    QImage image = Blank(ratio);
    CQtCanvasBands bands(image, TestStyles(), bandCount);
    for (int b = 0; b < bands.Count(); ++b) Draw(bands.Band(b), lines, shapes);
    return image;
}

// Runs of points beyond the picture or a band, joined or left out, change no pixel of any
// band: dashes and dots are placed as before, one-pixel lines start where they did, fills
// cover the same pixels.
TEST(CanvasJoinTest, JoiningRunsBeyondABandChangesNoPixel) {
    struct SCase {
        EShapes shapes;
        int bands;
        qreal ratio;
    };
    constexpr SCase kCases[] = {{EShapes::Filled, 1, 1},   {EShapes::Lines, 4, 1},   {EShapes::Outlined, 5, 1},
                                {EShapes::Filled, 3, 1},   {EShapes::Outlined, 1, 2}, {EShapes::Lines, 3, 2},
                                {EShapes::Outlined, 3, 1.5}, {EShapes::ClosedLines, 4, 1},
                                {EShapes::ClosedLines, 3, 2}};
    for (unsigned seed = 1; seed <= 12; ++seed)
        for (const bool dense : {false, true})
            for (const SCase& c : kCases) {
                const auto lines = dense ? WanderingLines(seed, 0.5, 1.5) : WanderingLines(seed);
                EXPECT_TRUE(Direct(lines, c.shapes, c.bands, c.ratio) == Replayed(lines, c.shapes, c.bands, c.ratio))
                    << "seed " << seed << (dense ? ", dense" : "") << ", shapes " << static_cast<int>(c.shapes)
                    << ", bands " << c.bands << ", ratio " << c.ratio;
            }
}

}  // namespace
