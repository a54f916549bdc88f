#include <gtest/gtest.h>

#include <QImage>

#include <atomic>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "core/view/MapBuilder.h"
#include "model/CRasterImage.h"
#include "model/CodePage.h"
#include "model/TypeCatalogue.h"
#include "qt/CQtCanvas.h"
#include "qt/QtTestEnvironment.h"
#include "view/CMapRenderer.h"
#include "view/CMapView.h"
#include "view/Overlays.h"

namespace {

QRgb Rgb(int r, int g, int b) { return qRgb(r, g, b) & 0xffffff; }
QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xffffff; }
constexpr QRgb kWhite = 0xffffff;
constexpr QRgb kBlack = 0x000000;

// Renders a map built in memory into a white back buffer with the real canvas.
class RenderPixelTest : public ::testing::Test {
protected:
    void Show(int width, int height) {
        build.Finish();
        view.SetClientSize(width, height);
        view.Recompute();
    }
    QImage Render(bool transparent = false, bool labels = true) {
        QImage buffer(view.ClientWidth(), view.ClientHeight(), QImage::Format_RGB32);
        buffer.fill(Qt::white);
        {
            CQtCanvas canvas(buffer, TestStyles());
            renderer.Render(canvas, {labels, transparent});
        }
        return buffer;
    }
    int Count(const QImage& image, const QRect& area, QRgb colour) const {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) n += At(image, x, y) == colour;
        return n;
    }
    QRect ScreenBox(float x0, float y0, float x1, float y1) const {
        return QRect(QPoint(view.ToScreenX(x0), view.ToScreenY(y1)), QPoint(view.ToScreenX(x1), view.ToScreenY(y0)));
    }

    CMap map;
    CMapBuilder build{map};
    CMapView view{map};
    std::atomic<bool> stop{false};
    CMapRenderer renderer{map, view, stop};
};

TEST_F(RenderPixelTest, LakeInteriorHasItsFillColour) {
    build.Region(KIND_POLYGON, 0x003c, {CMapBuilder::Square(0, 0, 1)});
    Show(400, 300);
    const QImage image = Render();
    const QRect lake = ScreenBox(0, 0, 1, 1).adjusted(3, 3, -3, -3);
    EXPECT_EQ(Count(image, lake, Rgb(0, 0, 255)), lake.width() * lake.height());
    // The dark blue outline on the ring's edge, white outside it.
    EXPECT_EQ(At(image, view.ToScreenX(0.5f), view.ToScreenY(1)), Rgb(0, 0, 192));
    EXPECT_EQ(At(image, view.ToScreenX(1) + 5, view.ToScreenY(0.5f)), kWhite);
}

TEST_F(RenderPixelTest, HoleIsWhiteInsideTheLake) {
    build.Region(KIND_POLYGON, 0x003c, {CMapBuilder::Square(0, 0, 1), CMapBuilder::Square(0.3f, 0.3f, 0.4f)});
    Show(400, 300);
    const QImage image = Render();
    const QRect hole = ScreenBox(0.3f, 0.3f, 0.7f, 0.7f).adjusted(3, 3, -3, -3);
    EXPECT_EQ(Count(image, hole, kWhite), hole.width() * hole.height());
}

TEST_F(RenderPixelTest, TransparentLakeShowsTheRasterThroughItsHatch) {
    auto& raster = map.NewImage();
    auto picture = std::make_shared<CImageBuffer>(100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            uint8_t* p = picture->Row(y) + 3 * x;
            p[0] = 0, p[1] = 200, p[2] = 0;  // green, as blue-green-red bytes
        }
    raster.picture = picture;
    raster.half = std::make_shared<CImageBuffer>(50, 50);
    raster.rect = {0, 0, 1, 1};
    build.Region(KIND_POLYGON, 0x003c, {CMapBuilder::Square(0.2f, 0.2f, 0.6f)});
    Show(400, 300);

    const QRect lake = ScreenBox(0.2f, 0.2f, 0.8f, 0.8f).adjusted(3, 3, -3, -3);
    const int area = lake.width() * lake.height();
    const QImage transparent = Render(true);
    const int blue = Count(transparent, lake, Rgb(0, 0, 255));
    const int green = Count(transparent, lake, Rgb(0, 200, 0));
    EXPECT_EQ(blue + green, area);
    EXPECT_GT(blue, area / 8);
    EXPECT_GT(green, area / 2);
    // Opaque, the lake hides the raster.
    const QImage opaque = Render(false);
    EXPECT_EQ(Count(opaque, lake, Rgb(0, 0, 255)), area);
    // Outside the lake the raster shows in both.
    EXPECT_EQ(At(opaque, view.ToScreenX(0.1f), view.ToScreenY(0.1f)), Rgb(0, 200, 0));
}

// Too small to draw as themselves, objects stay on the map as one pixel in their colour.
TEST_F(RenderPixelTest, PolygonOfThreeSquarePixelsIsOnePixelInItsFillColour) {
    const float side = std::sqrt(3.0f) / 222.63898f;
    build.Region(KIND_POLYGON, 0x0004, {CMapBuilder::Square(0.5f, 0.5f, side)});  // grey with a black outline
    build.Poi(0x2f01, {0, 0});
    build.Poi(0x2f01, {1, 1});
    map.zooms.clear();
    Show(400, 300);
    map.aspect = 1;
    view.Recompute();
    view.CenterOn({0.5f, 0.5f});
    const QImage image = Render(false, false);
    const QRect around(view.ToScreenX(0.5f) - 4, view.ToScreenY(0.5f) - 4, 9, 9);
    EXPECT_EQ(Count(image, around, kWhite), 80);
    EXPECT_EQ(Count(image, around, Rgb(128, 128, 128)), 1);
}

TEST_F(RenderPixelTest, LineUnderTwoPixelsIsOnePixelInItsPenColour) {
    const float step = 1.0f / 222.63898f;  // a pixel at aspect 1
    build.Region(KIND_POLYLINE, 0x0018, {{{0.5f, 0.5f}, {0.5f + step / 2, 0.5f + step / 2}}});  // a blue stream
    build.Poi(0x2f01, {0, 0});
    build.Poi(0x2f01, {1, 1});
    map.zooms.clear();
    Show(400, 300);
    map.aspect = 1;
    view.Recompute();
    view.CenterOn({0.5f, 0.5f});
    const QImage image = Render(false, false);
    const QRect around(view.ToScreenX(0.5f) - 4, view.ToScreenY(0.5f) - 4, 9, 9);
    EXPECT_EQ(Count(image, around, Rgb(0, 0, 255)), 1);
    EXPECT_EQ(Count(image, around, kWhite), 80);
}

TEST_F(RenderPixelTest, ShieldLabelIsAWhiteBoxWithBlackTextAtTheAnchor) {
    // A green park under the road so that the white box stands out.
    build.Region(KIND_POLYGON, 0x0017, {CMapBuilder::Square(0, 0, 1)});
    CRgn& road = build.Region(KIND_POLYLINE, 0x0001, {{{0.1f, 0.5f}, {0.5f, 0.5f}, {0.9f, 0.5f}}}, 0, "~[0x2a]95");
    Show(400, 300);
    const QImage image = Render();
    const int x = view.ToScreenX(road.labelAnchor.x);
    const int y = view.ToScreenY(road.labelAnchor.y);
    // Walk out from the anchor to the frame: white, then black, then the park's green.
    int right = x;
    while (right < x + 40 && At(image, right, y - 3) != kBlack) ++right;
    ASSERT_LT(right, x + 40);
    EXPECT_EQ(At(image, right + 1, y - 3), Rgb(144, 192, 0));
    int top = y;
    while (top > y - 20 && At(image, right - 1, top) != kBlack) --top;
    ASSERT_GT(top, y - 20);
    // Inside the box: white with dark text, nothing of the road's colours.
    const QRect inside(2 * x - right + 1, top + 1, 2 * (right - x) - 1, 2 * (y - top) - 2);
    int dark = 0, white = 0, other = 0;
    for (int j = inside.top(); j <= inside.bottom(); ++j)
        for (int i = inside.left(); i <= inside.right(); ++i) {
            const QColor c(image.pixel(i, j));
            if (c == Qt::white) ++white;
            else if (c.red() == c.green() && c.green() == c.blue() && c.red() < 128) ++dark;
            else if (!(c.red() == c.green() && c.green() == c.blue())) ++other;
        }
    EXPECT_GT(dark, 10);
    EXPECT_GT(white, dark);
    EXPECT_EQ(other, 0);
}

TEST_F(RenderPixelTest, EmptyMapIsTheBlackCrossHatch) {
    view.SetClientSize(64, 48);
    const QImage image = Render();
    int black = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const QRgb c = At(image, x, y);
            ASSERT_TRUE(c == kBlack || c == kWhite) << x << "," << y;
            black += c == kBlack;
        }
    // Two diagonals through every 8 x 8 cell.
    EXPECT_GT(black, 64 * 48 / 8);
    EXPECT_LT(black, 64 * 48 / 3);
    // Both diagonal directions: a pixel and its neighbours down-left and down-right.
    bool down = false, up = false;
    for (int y = 0; y + 1 < 48; ++y)
        for (int x = 1; x + 1 < 64; ++x)
            if (At(image, x, y) == kBlack) {
                down = down || At(image, x + 1, y + 1) == kBlack;
                up = up || At(image, x - 1, y + 1) == kBlack;
            }
    EXPECT_TRUE(down);
    EXPECT_TRUE(up);
}

TEST_F(RenderPixelTest, HatchesStayFixedToTheMapWhileScrolling) {
    build.Region(KIND_POLYGON, 0x0051, {CMapBuilder::Square(0, 0, 3)});  // wetland: blue backward hatch
    Show(200, 150);
    const QImage before = Render();
    ASSERT_TRUE(view.SetScrollPosX(5));
    ASSERT_TRUE(view.SetScrollPosY(3));
    const QImage after = Render();
    int compared = 0;
    for (int y = 10; y < 140; ++y)
        for (int x = 10; x < 190; ++x) {
            // The map moved 5 pixels left and 3 down.
            ASSERT_EQ(At(after, x - 5, y + 3), At(before, x, y)) << x << "," << y;
            ++compared;
        }
    EXPECT_GT(Count(before, QRect(10, 10, 180, 130), Rgb(0, 0, 255)), 100);
    EXPECT_EQ(compared, 180 * 130);
}

TEST_F(RenderPixelTest, GridLinesHalfADegreeApartAtScale500) {
    map.bounds = {-1, -1, 1, 1};
    map.aspect = 1;
    view.SetClientSize(1000, 600);
    QImage image(1000, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        CQtCanvas canvas(image, TestStyles());
        DrawGrid(canvas, view, {0, 0, 1000, 600});
    }
    // Columns in grid grey along a row clear of the labels.
    std::vector<int> columns;
    for (int x = 0; x < 1000; ++x)
        if (At(image, x, 300) == Rgb(192, 192, 192)) columns.push_back(x);
    ASSERT_GE(columns.size(), 8u);
    for (std::size_t i = 1; i < columns.size(); ++i) {
        // At 222.6 pixels a degree, half a degree is 111 or 112 pixels.
        const int gap = columns[i] - columns[i - 1];
        if (gap == 0) continue;
        EXPECT_NEAR(gap, 111.3, 1.0) << i;
    }
    EXPECT_EQ(columns[0], view.ToScreenX(-1));
    // The labels are grey text with a white halo: dark grey pixels near the top.
    EXPECT_GT(Count(image, QRect(columns[1] + 2, 2, 40, 14), Rgb(128, 128, 128)), 5);
}

TEST_F(RenderPixelTest, RotatedLabelFollowsTheLine) {
    build.Region(KIND_POLYLINE, 0x001f, {{{0, 0}, {0.5f, 0.5f}, {1, 1}}}, 0, "Riverside Long Name");
    Show(400, 300);
    map.aspect = 1;
    view.Recompute();
    const QImage image = Render();
    // The blue text pixels spread along the 45-degree diagonal, not along a row.
    int minX = 400, maxX = 0, minY = 300, maxY = 0;
    const int cx = view.ToScreenX(0.5f);
    const int cy = view.ToScreenY(0.5f);
    for (int y = cy - 60; y < cy + 60; ++y)
        for (int x = cx - 60; x < cx + 60; ++x) {
            const QColor c(image.pixel(x, y));
            if (c.blue() > 200 && c.red() < 100 && std::abs((x - cx) + (y - cy)) > 4) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        }
    ASSERT_LT(minX, maxX);
    EXPECT_GT(maxY - minY, 40);
    EXPECT_NEAR(maxX - minX, maxY - minY, 12);
}

TEST(IconSetTest, EveryCatalogueIconHasAPicture) {
    const CQtIconSet& icons = TestStyles().Icons();
    std::set<uint16_t> numbers{135, 208};
    for (const CTypeDesc& t : TypeCatalogue()) numbers.insert(t.icon);
    std::set<QByteArray> pictures;
    for (const uint16_t n : numbers) {
        ASSERT_TRUE(icons.Has(n)) << n;
        const QImage& image = icons.Icon(n).image;
        EXPECT_EQ(image.size(), QSize(32, 32)) << n;
        int opaque = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) opaque += qAlpha(image.pixel(x, y)) > 128;
        EXPECT_GT(opaque, 20) << n;
        pictures.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    // Every number has a picture of its own.
    EXPECT_EQ(pictures.size(), numbers.size());
    // A number without a picture falls back to the default icon.
    EXPECT_EQ(icons.Icon(152).image, icons.Icon(135).image);
}

TEST(IconSetTest, IconIsDrawnWithItsHotspotOnThePoint) {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        CQtCanvas canvas(image, TestStyles());
        canvas.DrawIcon(32, 40, 208);
    }
    // The waypoint pin's tip is on the point: red just above it, nothing below.
    const QColor above(image.pixel(32, 36));
    EXPECT_GT(above.red(), 150);
    EXPECT_LT(above.green(), 100);
    EXPECT_EQ(At(image, 32, 44), kWhite);
}

}  // namespace

namespace {

// The pixels around the middle of a horizontal river labelled in the map's code page.
QImage RiverLabelPixels(const std::string& codePage, const std::string& label) {
    CMap map;
    map.otherHeaderLines = {"CodePage=" + codePage};
    CMapBuilder build{map};
    build.Region(KIND_POLYLINE, 0x001f, {{{0, 0.5f}, {1, 0.5f}}}, 0, label.c_str());
    build.Finish();
    CMapView view{map};
    view.SetClientSize(300, 100);
    view.Recompute();
    std::atomic<bool> stop{false};
    CMapRenderer renderer{map, view, stop};
    QImage buffer(view.ClientWidth(), view.ClientHeight(), QImage::Format_RGB32);
    buffer.fill(Qt::white);
    {
        CQtCanvas canvas(buffer, TestStyles());
        renderer.Render(canvas, {true, false});
    }
    return buffer.copy(view.ToScreenX(0.5f) - 100, view.ToScreenY(0.5f) - 30, 200, 40);
}

int InkPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) < 160;
    return n;
}

}  // namespace

// Boxes for missing glyphs look alike whatever the character: two words of one script
// must differ from each other and from characters that no font has.
TEST(RenderLabelGlyphs, CyrillicGreekAndCjkLabelsDrawWithGlyphsNotBoxes) {
    const struct {
        const char* script;
        const char* codePage;
        const char* first;
        const char* second;
    } cases[] = {
        {"Cyrillic", "1251", "\xcc\xee\xf1\xea\xe2\xe0", "\xc6\xe4\xf9\xfe\xf4\xfb"},  // Москва, Ждщюфы
        {"Greek", "1253", "\xc1\xe8\xde\xed\xe1", "\xd0\xdc\xf4\xf1\xe1"},            // Αθήνα, Πάτρα
        {"Japanese", "932", "\x93\x8c\x8b\x9e", "\x8eR\x89\xcd"},                    // 東京, 山河
        {"Chinese", "936", "\xb1\xb1\xbe\xa9", "\xc9\xcf\xba\xa3"},                  // 北京, 上海
        {"Korean", "949", "\xbc\xad\xbf\xef", "\xba\xce\xbb\xea"},                   // 서울, 부산
    };
    // Unassigned code points, as many as the words have characters.
    const std::string unassigned = "\xcd\xb8\xcd\xb8\xcd\xb8\xcd\xb8\xcd\xb8\xcd\xb8";  // U+0378
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const QImage first = RiverLabelPixels(c.codePage, c.first);
        const QImage second = RiverLabelPixels(c.codePage, c.second);
        const size_t chars = QString::fromStdString(DecodeLabel(c.first, static_cast<unsigned>(std::stoi(c.codePage)))).size();
        const QImage boxes = RiverLabelPixels("65001", unassigned.substr(0, chars * 2));
        const QImage river = RiverLabelPixels(c.codePage, "");
        EXPECT_GT(InkPixels(first), InkPixels(river) + 20);
        EXPECT_NE(first, second);
        EXPECT_NE(first, boxes);
        EXPECT_NE(second, boxes);
    }
}
