#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/formats/ozi/OziMapTestFixture.h"
#include "formats/ozi/HalfSizeImage.h"

using namespace ozitest;

namespace {

class OziMapResample : public COziMapTest {};

constexpr SRgb kWhite{255, 255, 255};

// The grid colour of source pixel (x, y): red = x, green = y.
SRgb Grid(int x, int y) { return {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 200}; }

}  // namespace

TEST_F(OziMapResample, OutputPixelsComeFromWhereTheFitPutsThem) {
    // An 8 x 4 image calibrated on 10..10.7 E, 20..20.3 N. After the one-pixel widening
    // output column c lies at 10 + 0.1c and output row j (from the top) at 20.3 - 0.1j,
    // so the expected source pixel of each output pixel is worked out by hand.
    struct SCase {
        const char* name;
        std::vector<SCalibrationPoint> points;
        // Source pixel of output pixel (c, j), or none for white.
        std::function<std::optional<std::pair<int, int>>(int, int)> source;
    };
    const SCase cases[] = {
        {"sheared: the image's top row lies 3 pixels west of its bottom row",
         {{-3, 0, 10.0, 20.3}, {4, 0, 10.7, 20.3}, {7, 3, 10.7, 20.0}, {0, 3, 10.0, 20.0}},
         [](int c, int j) -> std::optional<std::pair<int, int>> {
             const int x = c - (3 - j);
             if (x < 0) return std::nullopt;
             return std::pair{x, j};
         }},
        {"stretched: 10 source pixels over 7 output pixels, rounded to the nearest",
         {{0, 0, 10.0, 20.3}, {10, 0, 10.7, 20.3}, {10, 3, 10.7, 20.0}, {0, 3, 10.0, 20.0}},
         [](int c, int j) -> std::optional<std::pair<int, int>> {
             static const int kColumn[8] = {0, 1, 3, 4, 6, 7, 9, 10};  // 10c/7 + 0.5, truncated
             if (kColumn[c] > 7) return std::nullopt;
             return std::pair{kColumn[c], j};
         }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorLog().ClearLog();
        WriteImage("scan.ppm", 8, 4, Grid);
        SCalibrationFile file;
        file.points = c.points;
        CMap map;
        ASSERT_TRUE(Load(Write("scan.map", file.Text()), map)) << ErrorLog().Text();
        const CRasterImage& image = *map.images[0];
        ASSERT_EQ(image.Width(), 8);
        ASSERT_EQ(image.Height(), 4);
        for (int j = 0; j < 4; ++j)
            for (int col = 0; col < 8; ++col) {
                const auto from = c.source(col, j);
                const SRgb expected = from ? Grid(from->first, from->second) : kWhite;
                EXPECT_EQ(PixelAt(*image.picture, col, j), expected) << "output pixel " << col << "," << j;
            }

        // Widened to 10.8 E and 20.4 N, then shifted: west = 10 - 0.8 * 0.5 / 7,
        // east = 10.8 - (10.8 - west) * 0.5 / 7, south = 20 - 0.4 * 0.5 / 3,
        // north = 20.4 - (20.4 - south) * 0.5 / 3.
        EXPECT_NEAR(image.rect.x0, 9.9428571, 1e-5);
        EXPECT_NEAR(image.rect.x1, 10.7387755, 1e-5);
        EXPECT_NEAR(image.rect.y0, 19.9333333, 1e-5);
        EXPECT_NEAR(image.rect.y1, 20.3222222, 1e-5);
    }
}

TEST_F(OziMapResample, AnImageCalibratedAtItsCornersComesOutUnchanged) {
    WriteGridImage("scan.ppm");
    CMap map;
    ASSERT_TRUE(Load(Write("scan.map", SCalibrationFile{}.Text()), map)) << ErrorLog().Text();
    const CImageBuffer& picture = *map.images[0]->picture;
    int wrong = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) wrong += !(PixelAt(picture, x, y) == Grid(x, y));
    EXPECT_EQ(wrong, 0);
}

TEST(OziMapHalfSize, EachPixelAveragesTheSourcePixelsItCovers) {
    struct SCase {
        const char* name;
        int width;
        int height;
        std::vector<uint8_t> values;  // one grey value per source pixel, row by row
        std::vector<uint8_t> expected;
    };
    const SCase cases[] = {
        {"2 by 2 blocks", 4, 2, {0, 10, 100, 200, 20, 30, 50, 51}, {15, 100}},
        {"rounded to the nearest", 2, 2, {0, 0, 0, 2}, {1}},
        // Odd sizes: the last column and row join the last box, none is dropped.
        {"5 by 3", 5, 3, {10, 10, 90, 90, 90, 10, 10, 90, 90, 90, 10, 10, 90, 90, 0}, {10, 80}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CImageBuffer source(c.width, c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const uint8_t v = c.values[static_cast<size_t>(y) * c.width + x];
                uint8_t* p = source.Row(y) + 3 * x;
                p[0] = v;    // blue
                p[1] = 100;  // green
                p[2] = 7;    // red
            }
        const CImageBuffer half = HalfSizeImage(source);
        ASSERT_EQ(half.width, c.width / 2);
        ASSERT_EQ(half.height, c.height / 2);
        EXPECT_EQ(half.stride % 4, 0);
        std::vector<uint8_t> blue;
        for (int y = 0; y < half.height; ++y)
            for (int x = 0; x < half.width; ++x) {
                const SRgb p = PixelAt(half, x, y);
                blue.push_back(p.b);
                EXPECT_EQ(p.g, 100);
                EXPECT_EQ(p.r, 7);
            }
        EXPECT_EQ(blue, c.expected);
    }
}
