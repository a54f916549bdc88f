#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/CMap.h"
#include "view/CMapView.h"
#include "view/ScaleList.h"

namespace {

class CRecordingHost : public IMapViewHost {
public:
    void Redraw() override { ++redraws; }
    void ShowScaleRatio(std::string_view t) override { ratio = t; }
    void ShowLevelText(std::string_view t) override { level = t; }
    void ShowScaleBoxText(std::string_view t) override { box = t; }
    void RebuildLevelsMenu() override { ++rebuilds; }
    void UpdateMenuStates() override { ++menuUpdates; }

    int redraws = 0;
    int rebuilds = 0;
    int menuUpdates = 0;
    std::string ratio, level, box;
};

// A map of the given bounds with its aspect, as the map checks leave it.
class MapViewTest : public ::testing::Test {
protected:
    void SetBounds(rect_t r) {
        map.bounds = r;
        map.UpdateAspect();
        view.Recompute();
    }
    CMap map;
    CRecordingHost host;
    CMapView view{map, &host};
};

TEST_F(MapViewTest, PixelsPerDegreeAtScale500AndAspectHalf) {
    map.aspect = 0.5f;
    view.Recompute();
    EXPECT_FLOAT_EQ(view.Scale(), 500.0f);
    EXPECT_NEAR(view.PixelsPerDegreeY(), 222.6390, 1e-4);
    EXPECT_NEAR(view.PixelsPerDegreeX(), 111.3195, 1e-4);
}

TEST_F(MapViewTest, ScreenAndMapConversions) {
    SetBounds({10, 50, 12, 51});
    view.SetClientSize(800, 600);
    // With zero scroll the map's bottom-left corner sits on the last row, first column.
    EXPECT_EQ(view.ToScreenX(10), 0);
    EXPECT_EQ(view.ToScreenY(50), 599);
    const float ppdX = view.PixelsPerDegreeX();
    const float ppdY = view.PixelsPerDegreeY();
    EXPECT_EQ(view.ToScreenX(11), static_cast<int>(std::floor(ppdX + 0.5f)));
    EXPECT_EQ(view.ToScreenY(50.5f), 600 - static_cast<int>(std::floor(0.5f * ppdY + 0.5f)) - 1);
    // West of the map the floor goes towards minus infinity, not towards zero.
    EXPECT_EQ(view.ToScreenX(10 - 0.7f / ppdX), -1);

    // ToMap has neither the rounding term nor the last-row offset: a round trip lands
    // within a pixel and a half.
    const point_t p = view.ToMap(view.ToScreenX(11.3f), view.ToScreenY(50.7f));
    EXPECT_NEAR(p.x, 11.3f, 1.0 / ppdX);
    EXPECT_NEAR(p.y, 50.7f, 1.5 / ppdY);
    EXPECT_FLOAT_EQ(view.ToMap(0, 600).x, 10);
    EXPECT_FLOAT_EQ(view.ToMap(0, 600).y, 50);

    const rect_t vis = view.GetVisibleRect();
    EXPECT_FLOAT_EQ(vis.x0, 10);
    EXPECT_FLOAT_EQ(vis.y0, 50);
    EXPECT_FLOAT_EQ(vis.x1, 10 + 800 / ppdX);
    EXPECT_FLOAT_EQ(vis.y1, 50 + 600 / ppdY);
}

TEST_F(MapViewTest, FarPixelPositionsStayInRange) {
    SetBounds({-180, -80, 180, 80});
    view.SetClientSize(800, 600);
    view.SetScaleFromMenu(0);  // 0.25 m per pixel: the world is 160 million pixels wide
    EXPECT_GT(view.ToScreenX(180), 100000000);
    EXPECT_EQ(view.ToScreenX(std::nanf("")), -1073741824);
    EXPECT_EQ(view.ToScreenX(1e30f), 1073741824);
}

// At the largest scale a pixel is a quarter metre: points a metre apart far east and
// north must land four pixels apart, in both directions, as a map maker clicks them.
TEST_F(MapViewTest, PointsAMetreApartStayApartAtTheLargestScaleFarFromTheOrigin) {
    SetBounds({149.9, 59.9, 150.1, 60.1});
    view.SetClientSize(800, 600);
    view.SetScaleFromMenu(0);
    const point_t p{150.0000123, 60.0000123};
    view.CenterOn(p);
    const double metre = 1 / 111320.0;  // degrees of latitude
    for (int i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        const double dy = i * metre;
        const double dx = dy / std::cos(60.0000123 * 3.14159265358979323846 / 180);
        EXPECT_NEAR(view.ToScreenX(p.x + dx) - view.ToScreenX(p.x), 4 * i, 1);
        EXPECT_NEAR(view.ToScreenY(p.y) - view.ToScreenY(p.y + dy), 4 * i, 1);
        // And back: the pixel under the point maps to within a pixel of it.
        const point_t back = view.ToMap(view.ToScreenX(p.x + dx), view.ToScreenY(p.y + dy));
        EXPECT_NEAR(back.x, p.x + dx, 1.5 / view.PixelsPerDegreeX());
        EXPECT_NEAR(back.y, p.y + dy, 1.5 / view.PixelsPerDegreeY());
    }
}

TEST_F(MapViewTest, ExtentIsClientSizeForAMapWithoutWidthOrHeight) {
    view.SetClientSize(640, 480);
    EXPECT_EQ(view.ExtentWidth(), 640);
    EXPECT_EQ(view.ExtentHeight(), 480);
    SetBounds({0, 0, 2, 0});
    EXPECT_EQ(view.ExtentWidth(), static_cast<int>(2 * view.PixelsPerDegreeX()));
    EXPECT_EQ(view.ExtentHeight(), 480);
}

TEST_F(MapViewTest, ScrollSettersClampToTheExtent) {
    SetBounds({0, 0, 10, 10});
    view.SetClientSize(1000, 500);
    const int roomX = view.ExtentWidth() - 1000;
    const int roomY = view.ExtentHeight() - 500;
    ASSERT_GT(roomX, 100);

    EXPECT_TRUE(view.SetScrollPosX(roomX + 500));
    EXPECT_EQ(view.ScrollPosX(), roomX - 1);  // one pixel short of the room
    EXPECT_FLOAT_EQ(view.ScrollX(), (roomX - 1) / view.PixelsPerDegreeX());
    EXPECT_TRUE(view.SetScrollPosX(roomX));
    EXPECT_EQ(view.ScrollPosX(), roomX);  // exactly the room is kept
    EXPECT_TRUE(view.SetScrollPosX(-20));
    EXPECT_EQ(view.ScrollPosX(), 0);
    EXPECT_FALSE(view.SetScrollPosX(0));

    EXPECT_TRUE(view.SetScrollPosY(roomY + 1));
    EXPECT_EQ(view.ScrollPosY(), roomY - 1);
    EXPECT_TRUE(view.SetScrollPosY(37));
    EXPECT_FLOAT_EQ(view.ScrollY(), 37 / view.PixelsPerDegreeY());
    // Scrolling north by 37 pixels moves the map's bottom edge 37 rows down.
    EXPECT_EQ(view.ToScreenY(0), 499 + 37);
}

TEST_F(MapViewTest, CenterOnPutsThePointInTheMiddle) {
    SetBounds({20, 40, 22, 41});
    view.SetClientSize(400, 300);
    view.CenterOn({21.5f, 40.25f});
    EXPECT_NEAR(view.ToScreenX(21.5f), 200, 1);
    EXPECT_NEAR(view.ToScreenY(40.25f), 149, 1);
    EXPECT_EQ(view.ScrollPosX(), static_cast<int>(view.ScrollX() * view.PixelsPerDegreeX()));
    // Not clamped to the map: the west edge may come into the window.
    view.CenterOn({20, 40});
    EXPECT_LT(view.ScrollX(), 0);
}

TEST_F(MapViewTest, ZoomInAndOutStepThroughNiceScales) {
    SetBounds({0, 0, 1, 1});
    view.SetClientSize(800, 600);
    for (const float expected : {425.0f, 350.0f, 300.0f}) {
        view.ZoomIn();
        EXPECT_FLOAT_EQ(view.Scale(), expected);
    }
    EXPECT_EQ(host.redraws, 3);
    EXPECT_EQ(host.box, "12 km");
    EXPECT_EQ(host.ratio, "1 : 1200000");
    view.ZoomOut();
    EXPECT_FLOAT_EQ(view.Scale(), 350);  // 300 x 1.189 = 356.8: 14.3 km, rounded to 14 km
}

TEST_F(MapViewTest, ZoomStopsAtTheScaleLimitsWithoutRedraw) {
    view.SetClientSize(800, 600);
    view.SetScaleFromMenu(0);
    ASSERT_FLOAT_EQ(view.Scale(), 0.25f);
    const int redraws = host.redraws;
    view.ZoomIn();
    EXPECT_FLOAT_EQ(view.Scale(), 0.25f);
    EXPECT_EQ(host.redraws, redraws);
    view.SetScaleFromMenu(kScaleList.size() - 1);
    ASSERT_FLOAT_EQ(view.Scale(), 75000);
    view.ZoomOut();
    EXPECT_FLOAT_EQ(view.Scale(), 75000);
    EXPECT_EQ(host.redraws, redraws + 1);  // only the menu change to "3000 km" redrew
}

TEST_F(MapViewTest, ZoomAtKeepsThePointUnderTheCursor) {
    SetBounds({5, 45, 7, 46});
    view.SetClientSize(800, 600);
    const point_t before = view.ToMap(200, 100);
    view.ZoomAt(125, 200, 100);
    EXPECT_FLOAT_EQ(view.Scale(), 125);
    const point_t after = view.ToMap(200, 100);
    EXPECT_NEAR(after.x, before.x, 1.5 / view.PixelsPerDegreeX());
    EXPECT_NEAR(after.y, before.y, 1.5 / view.PixelsPerDegreeY());
}

TEST_F(MapViewTest, FullMapFitsAndCentres) {
    SetBounds({10, 50, 12, 51});
    view.SetClientSize(800, 600);
    view.ZoomToFullMap();
    // Two degrees of longitude at cos(50.5 deg) in 800 pixels against one degree of
    // latitude in 600: the height decides.
    const float metresPerDegree = 6378137.0f * 3.1415927f / 180;
    const float expected = std::max(2 * metresPerDegree * map.aspect / 800, metresPerDegree / 600);
    ASSERT_FLOAT_EQ(expected, metresPerDegree / 600);
    EXPECT_NEAR(view.Scale(), expected, expected * 1e-5);
    EXPECT_NEAR(view.ToScreenX(11), 400, 1);
    EXPECT_NEAR(view.ToScreenY(50.5f), 299, 1);
    EXPECT_EQ(host.redraws, 1);
    EXPECT_EQ(host.ratio, FormatScaleRatio(view.Scale()));
}

TEST_F(MapViewTest, FullMapOfASinglePointKeepsTheScale) {
    SetBounds({3, 4, 3, 4});
    view.SetClientSize(800, 600);
    view.ZoomToFullMap();
    EXPECT_FLOAT_EQ(view.Scale(), 500);
    EXPECT_NEAR(view.ToScreenX(3), 400, 1);
    EXPECT_NEAR(view.ToScreenY(4), 299, 1);
}

TEST_F(MapViewTest, FullMapOfAnEmptyMapDoesNothing) {
    view.SetClientSize(800, 600);
    view.ZoomToFullMap();
    EXPECT_FLOAT_EQ(view.Scale(), 500);
    EXPECT_EQ(host.redraws, 0);
}

TEST_F(MapViewTest, ScaleTypedIntoTheScaleBox) {
    view.SetClientSize(800, 600);
    struct SCase {
        const char* text;
        bool understood;
        float scale;  // after the text, starting from 500
    };
    const SCase cases[] = {
        {"2 KM", true, 50},     {"300m", true, 7.5f},   {"1.5km", true, 37.5f}, {"2 kmh", true, 50},
        {"  20 M", true, 0.5f}, {"300 mi", false, 500}, {"abc", false, 500},    {"0 km", false, 500},
        {"300", false, 500},    {"300 m ", false, 500}, {"km", false, 500},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text);
        view.SetScaleFromMenu(20);  // "20 km", 500
        ASSERT_FLOAT_EQ(view.Scale(), 500);
        host.box.clear();
        EXPECT_EQ(view.SetScaleFromText(c.text), c.understood);
        EXPECT_FLOAT_EQ(view.Scale(), c.scale);
        std::string expectedBox;
        FormatScaleDistance(c.scale, expectedBox);
        EXPECT_EQ(host.box, expectedBox);  // a rejected text is put back
    }
}

TEST_F(MapViewTest, ScaleBoxReadsAtMost19Characters) {
    view.SetClientSize(800, 600);
    EXPECT_FALSE(view.SetScaleFromText("1                 km"));  // the "m" is the 20th
    EXPECT_TRUE(view.SetScaleFromText("1                km"));
    EXPECT_FLOAT_EQ(view.Scale(), 25);
}

TEST(ScaleFormatTest, NiceScaleRoundsTheFortyPixelDistance) {
    EXPECT_FLOAT_EQ(NiceScale(500), 500);
    EXPECT_FLOAT_EQ(NiceScale(420.45f), 425);
    EXPECT_NEAR(NiceScale(0.2102f), 0.21f, 1e-6);
    for (const SScaleEntry& e : kScaleList) EXPECT_FLOAT_EQ(NiceScale(e.metresPerPixel), e.metresPerPixel) << e.text;
}

TEST(ScaleFormatTest, DistanceTexts) {
    struct SCase {
        float scale;
        const char* text;
    };
    const SCase cases[] = {{0.375f, "15 m"}, {37.5f, "1.5 km"}, {75000, "3000 km"}, {500, "20 km"},
                           {0.25f, "10 m"},  {0.001f, "0.0 m"}, {0.002f, "0.1 m"},  {425, "17 km"}};
    for (const SCase& c : cases) {
        std::string text;
        const int pixels = FormatScaleDistance(c.scale, text);
        EXPECT_EQ(text, c.text) << c.scale;
        EXPECT_EQ(pixels, 40) << c.scale;
    }
    // The menu's own texts come back from their scales.
    for (const SScaleEntry& e : kScaleList) {
        std::string text;
        FormatScaleDistance(e.metresPerPixel, text);
        EXPECT_EQ(text, e.text);
    }
}

TEST(ScaleFormatTest, Ratio) {
    EXPECT_EQ(FormatScaleRatio(500), "1 : 2000000");
    EXPECT_EQ(FormatScaleRatio(0.375f), "1 : 1500");
}

}  // namespace
