#include <gtest/gtest.h>

#include <QImage>

#include <atomic>

#include "core/view/MapBuilder.h"
#include "qt/CQtCanvas.h"
#include "qt/CQtIconSet.h"
#include "qt/CQtStyles.h"
#include "qt/QtTestEnvironment.h"
#include "view/CMapRenderer.h"
#include "view/CMapView.h"

namespace {

constexpr QRgb kBlack = 0x000000;

// The render pass into a back buffer of twice the logical size at ratio 2, as the map view
// makes it on a HiDPI screen: sizes stay logical, the picture has the device's detail.
class RenderHiDpiTest : public ::testing::Test {
protected:
    QImage Render(qreal ratio) {
        build.Finish();
        view.SetClientSize(200, 150);
        view.Recompute();
        QImage buffer(static_cast<int>(200 * ratio), static_cast<int>(150 * ratio), QImage::Format_RGB32);
        buffer.setDevicePixelRatio(ratio);
        buffer.fill(Qt::white);
        CQtCanvas canvas(buffer, TestStyles());
        EXPECT_EQ(canvas.Width(), 200);
        EXPECT_EQ(canvas.Height(), 150);
        renderer.Render(canvas, {true, true});
        return buffer;
    }

    CMap map;
    CMapBuilder build{map};
    CMapView view{map};
    std::atomic<bool> stop{false};
    CMapRenderer renderer{map, view, stop};
};

// Device rows of the column that are black.
int BlackRun(const QImage& image, int x) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) n += (image.pixel(x, y) & 0xffffff) == kBlack;
    return n;
}

TEST_F(RenderHiDpiTest, AOnePixelLineIsTwoDevicePixelsWide) {
    // A thin road (solid 1 px black) straight across the map, and a point far off to give
    // the map its height.
    build.Region(KIND_POLYLINE, 0x0006, {{{0, 0.5f}, {1, 0.5f}}});
    build.Poi(0x2f01, {0, 0});
    build.Poi(0x2f01, {1, 1});
    const QImage image = Render(2);
    ASSERT_EQ(image.width(), 400);
    EXPECT_EQ(BlackRun(image, 200), 2);
    EXPECT_EQ(BlackRun(image, 201), 2);
}

TEST_F(RenderHiDpiTest, TextIsDrawnAtTheDeviceResolution) {
    // A label far from anything else. Scaled up from a half-size picture, every aligned
    // 2 x 2 block of device pixels would hold one colour; drawn at the device's resolution,
    // the glyph edges fall inside blocks.
    CRgn& town = build.Poi(0x0400, {0.2f, 0.5f}, "Wilkowo Zabrodzie");
    build.Poi(0x2f01, {0, 0});
    build.Poi(0x2f01, {1, 1});
    (void)town;
    const QImage image = Render(2);
    int split = 0;
    int inked = 0;
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb a = image.pixel(x, y), b = image.pixel(x + 1, y), c = image.pixel(x, y + 1),
                       d = image.pixel(x + 1, y + 1);
            if (a == 0xffffffff && b == a && c == a && d == a) continue;
            ++inked;
            split += !(a == b && b == c && c == d);
        }
    }
    ASSERT_GT(inked, 50);
    EXPECT_GT(split, inked / 4) << split << " of " << inked << " blocks with ink";
}

TEST_F(RenderHiDpiTest, IconsAreDrawnAtTheDeviceResolution) {
    const CQtIconSet& icons = TestStyles().Icons();
    const CQtIconSet::SIcon& sharp = icons.Icon(148, 2);
    const CQtIconSet::SIcon& plain = icons.Icon(148);
    EXPECT_EQ(sharp.image.size(), QSize(64, 64));
    EXPECT_EQ(sharp.image.deviceIndependentSize().toSize(), plain.image.size());
    EXPECT_EQ(sharp.hotspot, plain.hotspot);
    // Not the small picture enlarged: its 2 x 2 blocks are not all of one colour.
    int split = 0;
    for (int y = 0; y < 64; y += 2)
        for (int x = 0; x < 64; x += 2) {
            const QImage& i = sharp.image;
            split += !(i.pixel(x, y) == i.pixel(x + 1, y) && i.pixel(x, y) == i.pixel(x, y + 1) &&
                       i.pixel(x, y) == i.pixel(x + 1, y + 1));
        }
    EXPECT_GT(split, 40);
}

}  // namespace
