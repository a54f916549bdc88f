#include <gtest/gtest.h>

#include <string>

#include "core/view/CRecordingCanvas.h"
#include "model/CMap.h"
#include "platform/JobFlags.h"
#include "view/CMapView.h"
#include "view/FixedStyles.h"
#include "view/Overlays.h"
#include "view/ScaleList.h"

using EOp = CRecordingCanvas::EOp;

namespace {

TEST(GridTest, StepIsTheFinestNotBelowTheSpacing) {
    struct SCase {
        double degrees;
        double step;
    };
    const SCase cases[] = {{0.449, 0.5}, {0.5, 0.5}, {0.51, 1}, {200, 180}, {0.001, 1.0 / 60},
                           {0.3, 1.0 / 3}, {25, 45},  {1, 1}};
    for (const SCase& c : cases) EXPECT_DOUBLE_EQ(GridStep(c.degrees), c.step) << c.degrees;
}

TEST(GridTest, Labels) {
    EXPECT_EQ(GridLabel(-12, 1), "12\u00b0");
    EXPECT_EQ(GridLabel(12.5, 0.5), "12\u00b0 30'");
    EXPECT_EQ(GridLabel(1.0 / 3 * 2, 1.0 / 3), "0\u00b0 40'");
    EXPECT_EQ(GridLabel(0.99999, 0.5), "1\u00b0 00'");  // rounding up into the next degree
    EXPECT_EQ(GridLabel(-0.25, 1.0 / 12), "0\u00b0 15'");
}

class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override { BusyFlag() = false; }
    void TearDown() override { BusyFlag() = false; }
    CMap map;
    CMapView view{map};
};

TEST_F(OverlayTest, GridAtScale500InAThousandPixelWindow) {
    map.bounds = {-1, -1, 1, 1};
    map.aspect = 1;
    view.SetClientSize(1000, 600);
    CRecordingCanvas canvas(1000, 600);
    DrawGrid(canvas, view, {0, 0, 1000, 600});

    std::vector<int> xs;
    for (const auto& line : canvas.Of(EOp::Polyline)) {
        EXPECT_EQ(line.pen, fixed_styles::kGridPen);
        if (line.points[0].x == line.points[1].x) xs.push_back(line.points[0].x);
    }
    // 1000 pixels of 222.6 a degree from longitude -1: lines at -1, -0.5, ... 3.
    ASSERT_EQ(xs.size(), 9u);
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_EQ(xs[i], view.ToScreenX(-1 + 0.5f * i));
    EXPECT_NEAR(xs[1] - xs[0], 111, 1);

    const auto texts = canvas.Texts();
    ASSERT_GE(texts.size(), 5u * 2);
    // Each label five times: four white halo copies, then grey.
    EXPECT_EQ(texts[0], "1\u00b0 00'");
    EXPECT_EQ(texts[5], "0\u00b0 30'");
    const auto ops = canvas.Of(EOp::Text);
    EXPECT_EQ(ops[0].textStyle.color, fixed_styles::kWhite);
    EXPECT_EQ(ops[4].textStyle.color, fixed_styles::kGrey);
    EXPECT_EQ(ops[4].x, xs[0] + 2);
    EXPECT_EQ(ops[4].y, 2);
    EXPECT_EQ(ops[0].x, xs[0] + 1);
    EXPECT_EQ(ops[0].y, 1);
}

TEST_F(OverlayTest, RulerAtFifteenMetres) {
    map.bounds = {0, 0, 1, 1};
    view.SetClientSize(800, 600);
    view.SetScaleFromMenu(1);  // "15 m", 0.375
    CRecordingCanvas canvas(800, 600);
    DrawRuler(canvas, view, 20, 560);
    const auto bars = canvas.Of(EOp::Polyline);
    ASSERT_EQ(bars.size(), 8u);
    EXPECT_EQ(bars[0].pen, fixed_styles::kWhitePen3);
    EXPECT_EQ(bars[4].pen, fixed_styles::kBlackPen);
    const std::vector<SScreenPoint> first{{20, 555}, {20, 560}, {60, 560}, {60, 555}};
    EXPECT_EQ(bars[4].points, first);
    EXPECT_EQ(bars[7].points.back(), (SScreenPoint{180, 555}));
    const auto texts = canvas.Of(EOp::Text);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[4].text, "15 m");
    EXPECT_EQ(texts[4].x, 40);
    EXPECT_EQ(texts[4].y, 562);
    EXPECT_EQ(texts[4].textStyle.align, ETextAlign::CentreBottom);
    EXPECT_EQ(texts[4].textStyle.color, fixed_styles::kBlack);
}

TEST_F(OverlayTest, NothingWhileAJobRunsOrWithoutBounds) {
    view.SetClientSize(800, 600);
    CRecordingCanvas canvas(800, 600);
    DrawGrid(canvas, view, {0, 0, 800, 600});
    DrawRuler(canvas, view, 20, 560);
    EXPECT_TRUE(canvas.ops.empty());
    map.bounds = {0, 0, 1, 1};
    BusyFlag() = true;
    DrawGrid(canvas, view, {0, 0, 800, 600});
    DrawRuler(canvas, view, 20, 560);
    EXPECT_TRUE(canvas.ops.empty());
}

}  // namespace
