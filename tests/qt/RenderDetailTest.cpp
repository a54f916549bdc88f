#include <gtest/gtest.h>

#include <QImage>

#include <atomic>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/view/MapBuilder.h"
#include "edit/actions/point/CMovePointAction.h"
#include "geo/CAffineTransform.h"
#include "geo/TransformMap.h"
#include "qt/CQtCanvas.h"
#include "qt/QtTestEnvironment.h"
#include "view/CElementDetailStats.h"
#include "view/CMapRenderer.h"
#include "view/CMapView.h"

namespace {

QRgb At(const QImage& image, int x, int y) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x] & 0xffffff;
}

// Pixels that a draws and b does not draw in their colour anywhere within reach pixels;
// where b draws the same pixel in another colour of the region (a wide road's casing
// over its core), one pen has only moved over the other.
int Unmatched(const QImage& a, const QImage& b, int reach) {
    constexpr QRgb kBackground = 0xffffff;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb c = At(a, x, y);
            if (c == kBackground || At(b, x, y) == c) continue;
            bool found = At(b, x, y) != kBackground;
            for (int dy = -reach; dy <= reach && !found; ++dy)
                for (int dx = -reach; dx <= reach && !found; ++dx) {
                    const int u = x + dx, v = y + dy;
                    found = u >= 0 && v >= 0 && u < b.width() && v < b.height() && At(b, u, v) == c;
                }
            n += found ? 0 : 1;
        }
    return n;
}

// A dense map over one degree: wandering lines of thin, wide and dashed pens with many
// points per pixel at small scales, and wavy rings of all sizes, some with holes.
class RenderDetailTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> unit(0, 1);
        constexpr uint16_t kLines[] = {0x01, 0x06, 0x14, 0x18, 0x1f, 0x16, 0x04};
        constexpr uint16_t kAreas[] = {0x3c, 0x17, 0x50, 0x0a, 0x4c};
        for (int i = 0; i < 40; ++i) {
            std::vector<point_t> line;
            double x = 19 + unit(random), y = 49.5 + unit(random), heading = 6.28 * unit(random);
            const int n = 500 + static_cast<int>(random() % 3000);
            for (int k = 0; k < n; ++k) {
                line.push_back({x, y});
                heading += 0.5 * (unit(random) - 0.5);
                x += 0.0002 * std::cos(heading) * 1.55;
                y += 0.0002 * std::sin(heading);
            }
            build.Region(KIND_POLYLINE, kLines[i % std::size(kLines)], {line});
        }
        for (int i = 0; i < 30; ++i) {
            const double cx = 19.1 + 0.8 * unit(random), cy = 49.6 + 0.8 * unit(random);
            const double radius = 0.003 + 0.1 * unit(random) * unit(random);
            auto ring = [&](double r, int n) {
                std::vector<point_t> points;
                for (int k = 0; k < n; ++k) {
                    const double a = 6.2831853 * k / n;
                    const double rr = r * (0.85 + 0.1 * std::sin(7 * a) + 0.05 * unit(random));
                    points.push_back({cx + rr * std::cos(a) * 1.55, cy + rr * std::sin(a)});
                }
                return points;
            };
            std::vector<std::vector<point_t>> rings{ring(radius, 200 + static_cast<int>(random() % 1500))};
            if (i % 4 == 0) rings.push_back(ring(radius * 0.3, 300));
            build.Region(KIND_POLYGON, kAreas[i % std::size(kAreas)], rings);
        }
        ASSERT_TRUE(build.Finish());
        view.SetClientSize(640, 480);
    }

    QImage Render(bool simplify) {
        QImage buffer(view.ClientWidth(), view.ClientHeight(), QImage::Format_RGB32);
        buffer.fill(Qt::white);
        CQtCanvas canvas(buffer, TestStyles());
        renderer.Render(canvas, {false, false, simplify});
        return buffer;
    }

    // Each region drawn alone, simplified and in full detail, at a scale around a point
    // (the whole map for scale 0): the regions whose pictures differ by more than a
    // pixel somewhere, with the count of such pixels. Alone, because where lines cross,
    // one moved by a pixel may cover what the other showed.
    std::string Compare(double scale, point_t centre) {
        view.ZoomToFullMap();
        if (scale > 0) {
            view.CenterOn(centre);
            view.ZoomAtCenter(static_cast<float>(scale));
        }
        std::vector<CRgn*> regions;
        for (const CRgnList& list : map.rgns) list.ForEach([&](CRgn& rgn) { regions.push_back(&rgn); });
        std::string faults;
        for (CRgn* shown : regions) {
            for (CRgn* rgn : regions) rgn->flags = rgn == shown ? rgn->flags & ~RGN_DELETED : rgn->flags | RGN_DELETED;
            const QImage simplified = Render(true);
            const QImage full = Render(false);
            const int beyondOne = Unmatched(simplified, full, 1) + Unmatched(full, simplified, 1);
            const int beyondTwo = Unmatched(simplified, full, 2) + Unmatched(full, simplified, 2);
            // Qt's one-pixel pen leaves out a line's last pixel or not by the direction of
            // its last segment, so an end may gain or lose one: a pixel or two a line.
            if (beyondTwo > 0 || beyondOne > 2)
                faults += "ordinal " + std::to_string(shown->ordinal) + ": " + std::to_string(beyondOne) + " px; ";
        }
        for (CRgn* rgn : regions) rgn->flags &= ~RGN_DELETED;
        return faults;
    }

    CMap map;
    CMapBuilder build{map};
    CMapView view{map};
    std::atomic<bool> stop{false};
    CMapRenderer renderer{map, view, stop};
};

struct SDetailCase {
    double scale;  // metres per pixel; 0 for the whole map
    point_t centre;
};

constexpr SDetailCase kScales[] = {
    {0, {}},        {400, {19.5, 50}}, {150, {19.5, 50}}, {50, {19.3, 49.8}}, {20, {19.5, 50}},
    {7.5, {19.5, 50}}, {2, {19.7, 50.2}}, {0.5, {19.5, 50}},
};

TEST_F(RenderDetailTest, PictureStaysWithinAPixelOfTheFullDetailAtEveryScale) {
    for (const SDetailCase& c : kScales) EXPECT_EQ(Compare(c.scale, c.centre), "") << "scale " << c.scale;
    // The comparison is worth something only when simplified lists were drawn.
    EXPECT_GT(MeasureElementDetail(map).detailBytes, 0u);
}

TEST_F(RenderDetailTest, EditedGeometryShowsAtEveryScale) {
    // Draw at every scale first, so that every list is simplified before the edits.
    for (const SDetailCase& c : kScales) Compare(c.scale, c.centre);

    // A vertex of the first line moved far away, by the point edit the editor uses.
    CRgn& line = *map.rgns[KIND_POLYLINE].First();
    const std::size_t middle = line.Elements()[0].points.size() / 2;
    CMovePointAction move(map, line, 0, middle, {19.9, 49.55});
    ASSERT_TRUE(move.Do());
    // The whole map moved and stretched a little, as the affine transformation does.
    const CAffineTransform t{1.02f, 0, 0, 1.02f, -0.4f, -1.0f};
    TransformMap(map, t);

    for (const SDetailCase& c : kScales) EXPECT_EQ(Compare(c.scale, t.Apply(c.centre)), "") << "scale " << c.scale;
    // At the whole-map scale the moved vertex pulls a visible spike to its new place.
    view.ZoomToFullMap();
    const QImage image = Render(true);
    const point_t spike = t.Apply({19.9, 49.55});
    const int x = view.ToScreenX(static_cast<float>(spike.x)), y = view.ToScreenY(static_cast<float>(spike.y));
    int drawn = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) drawn += At(image, x + dx, y + dy) != 0xffffff;
    EXPECT_GT(drawn, 0);

    // And undone again.
    move.Undo();
    for (const SDetailCase& c : kScales) EXPECT_EQ(Compare(c.scale, t.Apply(c.centre)), "") << "scale " << c.scale;
}

}  // namespace
