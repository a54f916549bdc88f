#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/CMap.h"
#include "view/CMapView.h"
#include "view/ViewStateRecord.h"

namespace {

TEST(ViewStateRecordTest, LineGivesBackEveryField) {
    SViewStateRecord r;
    r.render = 12345678901ull;
    r.busy = true;
    r.left = -3;
    r.top = 52;
    r.width = 784;
    r.height = 509;
    r.scale = 9.8269f;
    r.scrollX = -0.0083037f;
    r.scrollY = 1.0e-9f;
    r.scrollPosX = -81;
    r.scrollPosY = 1200;
    r.level = 2;
    r.bounds = {19.38f, 49.4980011f, 19.4700012f, 49.5418015f};
    r.aspect = 0.649f;
    r.selected = 3;
    r.selectedLine = 4711;
    r.status = "Loading map from file 'a b.txt'...";
    const std::optional<SViewStateRecord> back = ParseViewStateRecord(FormatViewStateRecord(r));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, r);
}

TEST(ViewStateRecordTest, DamagedLinesAreRefused) {
    SViewStateRecord r;
    r.status = "Ready";
    const std::string good = FormatViewStateRecord(r);
    ASSERT_TRUE(ParseViewStateRecord(good));
    const std::string cases[] = {
        "",
        good.substr(0, good.find("status=")),  // cut before the status
        good.substr(0, good.find(" height=")),  // cut inside
        "busy=0 " + good,                       // fields out of order
    };
    for (const std::string& line : cases) EXPECT_FALSE(ParseViewStateRecord(line)) << line;
    std::string busy = good;
    busy.replace(busy.find("busy=0"), 6, "busy=2");
    EXPECT_FALSE(ParseViewStateRecord(busy));
    std::string number = good;
    number.insert(number.find(" scrollX="), "x");
    EXPECT_FALSE(ParseViewStateRecord(number));
}

// A view rebuilt from a window's record converts exactly as the window's view does.
TEST(ViewStateRecordTest, RestoredViewConvertsAsTheRecordedOne) {
    CMap map;
    map.bounds = {19.38f, 49.498f, 19.47f, 49.5418f};
    map.UpdateAspect();
    CMapView window(map);
    window.SetClientSize(784, 509);
    window.ZoomToFullMap();
    window.ZoomIn();
    window.SetScrollPosX(window.ScrollPosX() + 37);

    SViewStateRecord record;
    CaptureViewState(window, record);
    const std::optional<SViewStateRecord> read = ParseViewStateRecord(FormatViewStateRecord(record));
    ASSERT_TRUE(read);
    CMapView copy(map);
    RestoreViewState(*read, copy);

    for (const point_t p : {point_t{19.4241f, 49.5100f}, point_t{19.38f, 49.498f}, point_t{19.4567f, 49.5333f}}) {
        EXPECT_EQ(copy.ToScreenX(p.x), window.ToScreenX(p.x));
        EXPECT_EQ(copy.ToScreenY(p.y), window.ToScreenY(p.y));
    }
    for (const int x : {0, 391, 783}) {
        const point_t a = window.ToMap(x, 250);
        const point_t b = copy.ToMap(x, 250);
        EXPECT_EQ(a, b);
    }
}

}  // namespace
