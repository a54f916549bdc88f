#include <gtest/gtest.h>

#include "core/view/MapBuilder.h"
#include "view/CMapScroller.h"
#include "view/CMapView.h"

namespace {

// A map on the equator of 4 x 3 degrees in a 400 x 300 window, zoomed so that it is about
// ten times the window both ways.
class MapScroller : public ::testing::Test {
protected:
    MapScroller() {
        build.Region(KIND_POLYLINE, 0x01, {{{-2, -1.5f}, {2, 1.5f}}});
        build.Finish();
        view.SetClientSize(400, 300);
        view.ZoomToFullMap();
        view.ZoomAtCenter(view.Scale() / 10);
        view.SetScrollPosX(1000);
        view.SetScrollPosY(1000);
    }
    int W() const { return view.ClientWidth(); }
    int H() const { return view.ClientHeight(); }

    CMap map;
    CMapBuilder build{map};
    CMapView view{map};
    CMapScroller scroller{view};
};

TEST_F(MapScroller, StepsCollectUntilTheEndOfTheScroll) {
    ASSERT_GT(view.ExtentWidth(), 3000);
    struct SCase {
        EScrollBar bar;
        EScrollCode code;
        int east, north;
    };
    const std::vector<SCase> cases{
        {EScrollBar::Horizontal, EScrollCode::LineBack, -20, 0},
        {EScrollBar::Horizontal, EScrollCode::LineForward, 20, 0},
        {EScrollBar::Horizontal, EScrollCode::PageBack, -200, 0},
        {EScrollBar::Horizontal, EScrollCode::PageForward, 200, 0},
        // The bar counts from the top: up is north.
        {EScrollBar::Vertical, EScrollCode::LineBack, 0, 15},
        {EScrollBar::Vertical, EScrollCode::LineForward, 0, -15},
        {EScrollBar::Vertical, EScrollCode::PageBack, 0, 150},
        {EScrollBar::Vertical, EScrollCode::PageForward, 0, -150},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        EXPECT_EQ(scroller.Scroll(c.bar, c.code), EScrollResult::Preview);
        EXPECT_EQ(scroller.Scroll(c.bar, c.code), EScrollResult::Preview);
        EXPECT_EQ(scroller.PendingX(), 2 * c.east);
        EXPECT_EQ(scroller.PendingY(), 2 * c.north);
        EXPECT_EQ(view.ScrollPosX(), 1000);
        EXPECT_EQ(view.ScrollPosY(), 1000);
        EXPECT_EQ(scroller.Scroll(c.bar, EScrollCode::EndScroll), EScrollResult::Render);
        EXPECT_EQ(view.ScrollPosX(), 1000 + 2 * c.east);
        EXPECT_EQ(view.ScrollPosY(), 1000 + 2 * c.north);
        EXPECT_FALSE(scroller.IsPending());
        view.SetScrollPosX(1000);
        view.SetScrollPosY(1000);
    }
}

TEST_F(MapScroller, TheEndsAndTheThumbStayInsideTheMap) {
    const int lastX = view.ExtentWidth() - W() - 1;
    const int lastY = view.ExtentHeight() - H() - 1;
    struct SCase {
        EScrollBar bar;
        EScrollCode code;
        int track;
        int posX, posY;
    };
    const std::vector<SCase> cases{
        {EScrollBar::Horizontal, EScrollCode::First, 0, 0, 1000},
        {EScrollBar::Horizontal, EScrollCode::Last, 0, lastX, 1000},
        {EScrollBar::Horizontal, EScrollCode::ThumbTrack, 1234, 1234, 1000},
        {EScrollBar::Horizontal, EScrollCode::ThumbTrack, 1 << 20, lastX, 1000},
        {EScrollBar::Vertical, EScrollCode::First, 0, 1000, lastY},
        {EScrollBar::Vertical, EScrollCode::Last, 0, 1000, 0},
        // The thumb at the top of its bar shows the map's north edge at the window's top.
        {EScrollBar::Vertical, EScrollCode::ThumbTrack, 0, 1000, lastY},
        {EScrollBar::Vertical, EScrollCode::ThumbTrack, view.ExtentHeight() - H(), 1000, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        scroller.Scroll(c.bar, c.code, c.track);
        scroller.Scroll(c.bar, EScrollCode::EndScroll);
        EXPECT_EQ(view.ScrollPosX(), c.posX);
        EXPECT_EQ(view.ScrollPosY(), c.posY);
        view.SetScrollPosX(1000);
        view.SetScrollPosY(1000);
    }
    scroller.Scroll(EScrollBar::Vertical, EScrollCode::ThumbTrack, 0);
    scroller.Scroll(EScrollBar::Vertical, EScrollCode::EndScroll);
    // Within the pixels that the truncated extent and the last position's - 1 leave.
    EXPECT_LE(std::abs(view.ToScreenY(map.bounds.y1)), 3);
}

TEST_F(MapScroller, ABarPositionFollowsThePendingScroll) {
    scroller.Scroll(EScrollBar::Horizontal, EScrollCode::PageForward);
    EXPECT_EQ(scroller.BarPosition(EScrollBar::Horizontal), 1200);
    scroller.Scroll(EScrollBar::Vertical, EScrollCode::PageBack);
    EXPECT_EQ(scroller.BarPosition(EScrollBar::Vertical), view.ExtentHeight() - 1150 - H() - 1);
    scroller.Scroll(EScrollBar::Horizontal, EScrollCode::EndScroll);
    scroller.Scroll(EScrollBar::Vertical, EScrollCode::EndScroll);
    // A step that would leave the map is cut; at the edge it does nothing.
    view.SetScrollPosX(10);
    EXPECT_EQ(scroller.Scroll(EScrollBar::Horizontal, EScrollCode::LineBack), EScrollResult::Preview);
    EXPECT_EQ(scroller.PendingX(), -10);
    EXPECT_EQ(scroller.Scroll(EScrollBar::Horizontal, EScrollCode::LineBack), EScrollResult::Nothing);
    EXPECT_EQ(scroller.Scroll(EScrollBar::Horizontal, EScrollCode::ThumbPosition, 500), EScrollResult::Nothing);
}

TEST_F(MapScroller, AMapExactlyAsWideAsTheWindowDoesNotScroll) {
    view.SetClientSize(view.ExtentWidth(), 300);
    const int pos = view.ScrollPosX();
    for (const EScrollCode code : {EScrollCode::LineForward, EScrollCode::Last, EScrollCode::EndScroll})
        EXPECT_EQ(scroller.Scroll(EScrollBar::Horizontal, code), EScrollResult::Nothing);
    EXPECT_EQ(view.ScrollPosX(), pos);
}

TEST_F(MapScroller, KeysEndTheScrollOfTheDirectionsTheyMoved) {
    scroller.ScrollByKey(EScrollBar::Horizontal, EScrollCode::LineBack);
    scroller.ScrollByKey(EScrollBar::Vertical, EScrollCode::LineBack);
    scroller.ScrollByKey(EScrollBar::Horizontal, EScrollCode::LineBack);
    EXPECT_EQ(scroller.EndKeyScroll(), EScrollResult::Render);
    EXPECT_EQ(view.ScrollPosX(), 960);
    EXPECT_EQ(view.ScrollPosY(), 1015);
    EXPECT_EQ(scroller.EndKeyScroll(), EScrollResult::Nothing);
}

}  // namespace
