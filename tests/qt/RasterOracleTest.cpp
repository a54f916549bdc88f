#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>

#include <random>
#include <sstream>
#include <vector>

#include "qt/CQtCanvas.h"
#include "qt/QtTestEnvironment.h"
#include "view/raster/WideLine.h"

// The canvas draws the aliased lines that fill most of a map itself. Qt is the oracle: the
// same calls through its painter must give the same pixels, also where a clip of a few
// rows (a band) cuts the line.
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr QRgb kWhite = 0xffffffff;

QImage Blank() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(kWhite);
    return image;
}

SPixelTarget TargetOf(QImage& image, const SScreenRect& clip) {
    return {reinterpret_cast<uint32_t*>(image.bits()), image.bytesPerLine() / 4, image.width(), image.height(), clip};
}

// A blank picture with the pixels of a clip (a band's rows) taken from the whole picture:
// what drawing clipped to it must give.
QImage InsideOf(const QImage& whole, const SScreenRect& clip) {
    QImage inside = Blank();
    QPainter copy(&inside);
    const QRect r(clip.left, clip.top, clip.Width(), clip.Height());
    copy.drawImage(r, whole, r);
    return inside;
}

// Where the two pictures differ, for the failure message.
std::string Differences(const QImage& ours, const QImage& qt) {
    std::ostringstream out;
    int shown = 0;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x)
            if (ours.pixel(x, y) != qt.pixel(x, y) && shown++ < 8)
                out << " (" << x << "," << y << ")" << (ours.pixel(x, y) == kWhite ? " missing" : " extra");
    return out.str();
}

// Qt's pixels for segments of a square-capped solid pen, the whole picture its clip.
QImage QtSegments(const std::vector<QLine>& lines, int width, QColor color) {
    QImage image = Blank();
    QPainter painter(&image);
    painter.setClipRect(0, 0, kWidth, kHeight);
    QPen pen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(pen);
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    return image;
}

struct SSegmentCase {
    const char* what;
    int spread;      // how far beyond the picture the ends may lie
    int maxLength;   // 0: any
    int axis;        // 0 any, 1 horizontal, 2 vertical, 3 steep, 4 shallow, 5 no length, 6 diagonal
};

std::vector<QLine> RandomSegments(const SSegmentCase& c, std::mt19937& random) {
    std::uniform_int_distribution<int> xs(-c.spread, kWidth + c.spread), ys(-c.spread, kHeight + c.spread);
    std::uniform_int_distribution<int> step(-c.maxLength, c.maxLength), small(-3, 3);
    std::vector<QLine> lines;
    for (int i = 0; i < 20; ++i) {
        const QPoint a(xs(random), ys(random));
        QPoint b = c.maxLength > 0 ? a + QPoint(step(random), step(random)) : QPoint(xs(random), ys(random));
        switch (c.axis) {
            case 1: b.setY(a.y()); break;
            case 2: b.setX(a.x()); break;
            case 3: b.setX(a.x() + small(random)); break;
            case 4: b.setY(a.y() + small(random)); break;
            case 5: b = a; break;
            case 6: b.setY(a.y() + (b.x() - a.x()) * (i % 2 == 0 ? 1 : -1)); break;
            default: break;
        }
        lines.emplace_back(a, b);
    }
    return lines;
}

// The rows of the two pictures: how many pixels differ, and the most either end of a row
// moves.
struct SRowDifference {
    int pixels = 0;
    int endShift = 0;
};

SRowDifference RowDifference(const QImage& ours, const QImage& qt) {
    SRowDifference d;
    for (int y = 0; y < ours.height(); ++y) {
        int a0 = -1, a1 = -1, b0 = -1, b1 = -1;
        for (int x = 0; x < ours.width(); ++x) {
            const bool a = ours.pixel(x, y) != kWhite, b = qt.pixel(x, y) != kWhite;
            d.pixels += a != b;
            if (a) (a0 < 0 ? a0 : a1) = x, a1 = x;
            if (b) (b0 < 0 ? b0 : b1) = x, b1 = x;
        }
        if ((a0 < 0) != (b0 < 0))
            d.endShift = std::max(d.endShift, 1 + std::max(a1 - a0, b1 - b0));
        else if (a0 >= 0)
            d.endShift = std::max({d.endShift, std::abs(a0 - b0), std::abs(a1 - b1)});
    }
    return d;
}

// Each segment alone, so that a difference is one segment's. Where Qt cuts a segment at
// the picture's edge, a corner of the cut lands on the edge itself, and which side of it
// the rounding puts it on depends on the last bit of the arithmetic: there a row may end
// a pixel apart. Segments whose caps stay inside the picture give Qt's pixels exactly.
TEST(RasterOracleTest, WideSegmentsFillQtsPixels) {
    constexpr SSegmentCase kCases[] = {
        {"anywhere inside", 0, 0, 0},     {"ends far outside", 400, 0, 0}, {"short", 10, 12, 0},
        {"horizontal", 20, 0, 1},         {"vertical", 20, 0, 2},          {"steep", 30, 0, 3},
        {"shallow", 30, 0, 4},            {"no length", 6, 0, 5},          {"one pixel long", 4, 1, 0},
        {"far beyond, long", 20000, 0, 0}, {"short steps inside", 0, 7, 0}, {"diagonal steps", 0, 7, 6},
    };
    std::mt19937 random(7);
    int cut = 0, cutDiffering = 0;
    for (const SSegmentCase& c : kCases)
        for (int width = 2; width <= 8; ++width)
            for (const QLine& l : RandomSegments(c, random)) {
                const QColor color(200, 30, 60);
                const QImage qt = QtSegments({l}, width, color);
                QImage ours = Blank();
                DrawWideSegment(TargetOf(ours, {0, 0, kWidth, kHeight}), {l.x1(), l.y1()}, {l.x2(), l.y2()}, width,
                                SPixelTarget::Opaque({200, 30, 60}));
                const auto inside = [&](const QPoint& p) {
                    return p.x() >= width && p.y() >= width && p.x() < kWidth - width && p.y() < kHeight - width;
                };
                const SRowDifference d = RowDifference(ours, qt);
                std::ostringstream what;
                what << c.what << ", width " << width << ", (" << l.x1() << "," << l.y1() << ")-(" << l.x2() << ","
                     << l.y2() << "):" << Differences(ours, qt);
                if (inside(l.p1()) && inside(l.p2())) {
                    EXPECT_EQ(d.pixels, 0) << what.str();
                } else {
                    ++cut;
                    cutDiffering += d.pixels > 0;
                    // A row end a pixel apart, on a few rows at most: how many depends on
                    // how the compiler rounds the corners (three with clang, two with GCC).
                    EXPECT_LE(d.endShift, 1) << what.str();
                    EXPECT_LE(d.pixels, 4) << what.str();
                }
            }
    // The rounding at a cut is rare: most cut segments are Qt's exactly.
    EXPECT_LT(cutDiffering * 10, cut) << cutDiffering << " of " << cut;
}

// A clip of a few rows or columns changes only its pixels, and those as the whole picture
// has them: the segments are placed and cut by the picture's edges, never the clip's.
TEST(RasterOracleTest, AClipTakesTheWholePicturesPixels) {
    constexpr SScreenRect kClips[] = {{0, 0, kWidth, 17}, {0, 17, kWidth, 18}, {0, 40, kWidth, 77},
                                      {0, 100, kWidth, kHeight}, {30, 20, 90, 70}};
    std::mt19937 random(11);
    for (const SScreenRect& clip : kClips)
        for (int width = 2; width <= 8; width += 3) {
            const std::vector<QLine> lines = RandomSegments({"", 200, 0, 0}, random);
            QImage whole = Blank(), clipped = Blank();
            for (const QLine& l : lines) {
                DrawWideSegment(TargetOf(whole, {0, 0, kWidth, kHeight}), {l.x1(), l.y1()}, {l.x2(), l.y2()}, width,
                                0xff000000u);
                DrawWideSegment(TargetOf(clipped, clip), {l.x1(), l.y1()}, {l.x2(), l.y2()}, width, 0xff000000u);
            }
            const QImage expected = InsideOf(whole, clip);
            EXPECT_TRUE(clipped == expected) << "clip rows " << clip.top << "-" << clip.bottom << ", width " << width
                                             << ":" << Differences(clipped, expected);
        }
}

// Through the canvas: a wide solid polyline is its segments' pixels, Qt's own for a line
// within the picture; where the canvas cannot write the pixels itself, Qt draws it.
TEST(RasterOracleTest, CanvasDrawsWideLinesAsQtDoes) {
    std::mt19937 random(3);
    std::uniform_int_distribution<int> xs(10, kWidth - 10), ys(10, kHeight - 10);
    std::vector<SScreenPoint> line;
    for (int i = 0; i < 60; ++i) line.push_back({xs(random), ys(random)});
    const SPenStyle pen{EPenStyle::Solid, 4, {10, 120, 10}};
    QImage ours = Blank();
    {
        CQtCanvas canvas(ours, TestStyles());
        canvas.DrawPolyline(line, pen);
    }
    std::vector<QLine> lines;
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        lines.emplace_back(line[i].x, line[i].y, line[i + 1].x, line[i + 1].y);
    const QImage qt = QtSegments(lines, 4, QColor(10, 120, 10));
    EXPECT_TRUE(ours == qt) << Differences(ours, qt);

    QImage hiDpi(kWidth * 2, kHeight * 2, QImage::Format_RGB32);
    hiDpi.setDevicePixelRatio(2);
    hiDpi.fill(kWhite);
    {
        CQtCanvas canvas(hiDpi, TestStyles());
        canvas.DrawPolyline(line, pen);
    }
    QImage qtHiDpi(kWidth * 2, kHeight * 2, QImage::Format_RGB32);
    qtHiDpi.setDevicePixelRatio(2);
    qtHiDpi.fill(kWhite);
    {
        QPainter painter(&qtHiDpi);
        painter.setPen(QPen(QColor(10, 120, 10), 4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    }
    EXPECT_TRUE(hiDpi == qtHiDpi);
}

}  // namespace

namespace {

std::vector<SScreenPoint> RandomPolygon(std::mt19937& random, int spread, int count) {
    std::uniform_int_distribution<int> xs(-spread, kWidth + spread), ys(-spread, kHeight + spread);
    std::vector<SScreenPoint> points;
    for (int i = 0; i < count; ++i) points.push_back({xs(random), ys(random)});
    return points;
}

// Qt's fill of the polygon with the brush, no pen, the whole picture its clip.
QImage QtPolygon(const std::vector<SScreenPoint>& points, const QBrush& brush, QPoint origin, const SScreenRect& clip) {
    QImage image = Blank();
    QPainter painter(&image);
    painter.setClipRect(clip.left, clip.top, clip.Width(), clip.Height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.setBrushOrigin(origin);
    std::vector<QPoint> q;
    for (const SScreenPoint& p : points) q.emplace_back(p.x, p.y);
    painter.drawPolygon(q.data(), static_cast<int>(q.size()), Qt::OddEvenFill);
    return image;
}

QImage OurPolygon(const std::vector<SScreenPoint>& points, const SBrushStyle& brush, QPoint origin,
                  const SScreenRect& clip) {
    QImage image = Blank();
    CQtCanvas canvas(image, TestStyles(), clip);
    canvas.SetBrushOrigin(origin.x(), origin.y());
    canvas.DrawPolygon(points, SPenStyle{}, brush);
    return image;
}

}  // namespace

// Fills of every brush the map's types use without a pen: solid, hatched (the transparent
// polygons) and patterned, over polygons that cross themselves and the picture's edges.
TEST(RasterOracleTest, PolygonFillsAreQtsPixels) {
    struct SCase {
        const char* what;
        int spread;
        int points;
    };
    constexpr SCase kCases[] = {{"triangle inside", 0, 3},      {"inside, crossing itself", 0, 9},
                                {"over the edges", 80, 7},      {"far beyond", 5000, 12},
                                {"many points", 20, 60},        {"tall, few points", 60, 18}};
    const SBrushStyle kBrushes[] = {{EBrushStyle::Solid, {20, 90, 200}},
                                    {EBrushStyle::DiagonalCrossHatch, {0, 0, 255}},
                                    {EBrushStyle::BackwardDiagonalHatch, {120, 60, 0}},
                                    {EBrushStyle::GreenPattern, {0, 255, 0}}};
    std::mt19937 random(17);
    std::uniform_int_distribution<int> origins(-300, 300);
    for (const SCase& c : kCases)
        for (const SBrushStyle& brush : kBrushes)
            for (int round = 0; round < 8; ++round) {
                const auto points = RandomPolygon(random, c.spread, c.points);
                const QPoint origin(origins(random), origins(random));
                const SScreenRect whole{0, 0, kWidth, kHeight};
                const QImage qt = QtPolygon(points, TestStyles().Brush(brush), origin, whole);
                const QImage ours = OurPolygon(points, brush, origin, whole);
                EXPECT_TRUE(ours == qt) << c.what << ", brush " << static_cast<int>(brush.style) << ", round " << round
                                        << ":" << Differences(ours, qt);
                // A band of rows has the whole picture's pixels there.
                const SScreenRect band{0, 37, kWidth, 61};
                const QImage expected = InsideOf(ours, band);
                const QImage banded = OurPolygon(points, brush, origin, band);
                EXPECT_TRUE(banded == expected) << c.what << ", band:" << Differences(banded, expected);
            }
}

namespace {

QImage QtPolyline(const std::vector<SScreenPoint>& points, Qt::PenStyle style) {
    QImage image = Blank();
    QPainter painter(&image);
    painter.setClipRect(0, 0, kWidth, kHeight);
    QPen pen(QColor(0, 0, 255), 1, style);
    pen.setCosmetic(true);
    painter.setPen(pen);
    std::vector<QPoint> q;
    for (const SScreenPoint& p : points) q.emplace_back(p.x, p.y);
    painter.drawPolyline(q.data(), static_cast<int>(q.size()));
    return image;
}

QImage OurPolyline(const std::vector<SScreenPoint>& points, EPenStyle style, const SScreenRect& clip) {
    QImage image = Blank();
    CQtCanvas canvas(image, TestStyles(), clip);
    canvas.DrawPolyline(points, {style, 1, {0, 0, 255}});
    return image;
}

// Lines that turn as they go, with steps of a few pixels (a map's roads at full extent)
// or long ones, some beyond the picture, some closed.
std::vector<SScreenPoint> RandomWalk(std::mt19937& random, int spread, int longest, int count, bool closed) {
    std::uniform_int_distribution<int> xs(-spread, kWidth + spread), ys(-spread, kHeight + spread);
    std::uniform_int_distribution<int> step(-longest, longest);
    std::vector<SScreenPoint> points{{xs(random), ys(random)}};
    for (int i = 1; i < count; ++i) points.push_back({points.back().x + step(random), points.back().y + step(random)});
    if (closed) points.push_back(points.front());
    return points;
}

}  // namespace

// Dashed and dotted one-pixel lines: Qt's pixels and Qt's phase, also where a line leaves
// the picture and comes back, and in a band of rows the whole picture's pixels.
TEST(RasterOracleTest, DashedLinesAreQtsPixels) {
    struct SCase {
        const char* what;
        int spread, longest, count;
        bool closed;
    };
    constexpr SCase kCases[] = {{"short steps inside", 0, 3, 80, false}, {"long steps inside", 0, 60, 12, false},
                                {"crossing the edges", 60, 40, 40, false}, {"closed", 10, 20, 30, true},
                                {"far beyond", 3000, 2000, 10, false},     {"one segment", 40, 200, 2, false},
                                {"steps of a pixel", 0, 1, 200, false},    {"axis steps", 0, 0, 2, false}};
    std::mt19937 random(23);
    for (const SCase& c : kCases)
        for (const EPenStyle style : {EPenStyle::Dash, EPenStyle::Dot})
            for (int round = 0; round < 12; ++round) {
                auto points = RandomWalk(random, c.spread, c.longest, c.count, c.closed);
                if (c.longest == 0) points.push_back({points[0].x + round * 7 - 40, points[0].y});
                const QImage qt = QtPolyline(points, style == EPenStyle::Dash ? Qt::DashLine : Qt::DotLine);
                const QImage ours = OurPolyline(points, style, {0, 0, kWidth, kHeight});
                EXPECT_TRUE(ours == qt) << c.what << ", style " << static_cast<int>(style) << ", round " << round << ":"
                                        << Differences(ours, qt);
                const SScreenRect band{0, 50, kWidth, 83};
                const QImage expected = InsideOf(ours, band);
                const QImage banded = OurPolyline(points, style, band);
                EXPECT_TRUE(banded == expected) << c.what << ", band:" << Differences(banded, expected);
            }
}
