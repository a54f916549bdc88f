#include <gtest/gtest.h>

#include "core/view/MapBuilder.h"
#include "view/CMapView.h"
#include "view/MiniMapGeometry.h"

namespace {

TEST(MiniMapSize, TheShorterSideIsOneHundredPixels) {
    struct SCase {
        int w, h;
        SMiniMapSize size;
    };
    for (const SCase c : {SCase{800, 400, {200, 100}}, SCase{300, 600, {100, 200}}, SCase{500, 500, {100, 100}},
                          SCase{799, 300, {266, 100}}, SCase{0, 300, {100, 100}}, SCase{300, 0, {100, 100}}}) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        EXPECT_EQ(MiniMapSize(c.w, c.h), c.size);
    }
}

// A map twice as wide as high on the equator, fitted into an 800 x 600 window.
class MiniMap : public ::testing::Test {
protected:
    MiniMap() {
        build.Region(KIND_POLYLINE, 0x01, {{{-2, -1}, {2, 1}}});
        build.Finish();
        view.SetClientSize(800, 600);
        view.ZoomToFullMap();
    }
    CMap map;
    CMapBuilder build{map};
    CMapView view{map};
};

TEST_F(MiniMap, TheSourceIsTheCentredMapInTheFittedWindow) {
    const auto source = MiniMapSourceRect(view, map.bounds);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->Width(), 800);
    EXPECT_EQ(source->Height(), 400);
    EXPECT_EQ(source->top, 100);
    EXPECT_EQ(MiniMapSize(view.ExtentWidth(), view.ExtentHeight()), (SMiniMapSize{200, 100}));

    rect_t line = map.bounds;
    line.y1 = line.y0;
    EXPECT_FALSE(MiniMapSourceRect(view, line));
}

TEST_F(MiniMap, TheFrameShowsTheVisiblePartAndAClickCentresThere) {
    view.ZoomAtCenter(view.Scale() / 4);
    const SMiniMapSize size{200, 100};
    ASSERT_TRUE(CentreViewOnMiniMap(view, size, 51, 76));  // a quarter across, a quarter up
    const int ew = view.ExtentWidth();
    const int eh = view.ExtentHeight();
    EXPECT_EQ(view.ScrollPosX(), 50 * ew / 200 - 400);
    EXPECT_EQ(view.ScrollPosY(), 25 * eh / 100 - 300);

    const auto frame = MiniMapVisibleFrame(view, size);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->left, view.ScrollPosX() * 200 / ew);
    EXPECT_EQ(frame->right - frame->left, 800 * 200 / ew);
    EXPECT_EQ(frame->bottom, 100 - view.ScrollPosY() * 100 / eh);
    EXPECT_EQ(frame->bottom - frame->top, 600 * 100 / eh);
    // The frame's middle is where the click was.
    EXPECT_NEAR((frame->left + frame->right) / 2.0, 50, 1);
    EXPECT_NEAR((frame->top + frame->bottom) / 2.0, 75, 1);
}

TEST_F(MiniMap, AClickScrollsOnlyWhereTheMapIsLargerThanTheWindow) {
    // Fitted: the map is as wide as the window, and lower.
    const int x = view.ScrollPosX();
    const int y = view.ScrollPosY();
    EXPECT_FALSE(CentreViewOnMiniMap(view, {200, 100}, 10, 10));
    EXPECT_EQ(view.ScrollPosX(), x);
    EXPECT_EQ(view.ScrollPosY(), y);
}

}  // namespace
