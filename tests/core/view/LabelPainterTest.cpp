#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/view/CRecordingCanvas.h"
#include "core/view/MapBuilder.h"
#include "view/CLabelPainter.h"
#include "view/CMapView.h"
#include "view/FixedStyles.h"

using EOp = CRecordingCanvas::EOp;

namespace {

TEST(LabelTextTest, ElevationsInFeetAreShownInMetres) {
    struct SCase {
        const char* label;
        const char* text;
    };
    const SCase cases[] = {{"1000", "305"}, {"-33", "-10"}, {"0", "0"},   {"abc", "abc"},
                           {"1", "0"},      {"3.28084", "1"}, {"", ""}, {" 1000", "305"}};
    for (const SCase& c : cases) EXPECT_EQ(ElevationText(c.label), c.text) << c.label;
}

TEST(LabelTextTest, ShieldPrefixes) {
    struct SCase {
        const char* label;
        bool hasCode;
        unsigned long code;
        const char* text;
    };
    const SCase cases[] = {
        {"~[0x2a]95", true, 0x2a, "95"}, {"~[0x30]95", true, 0x30, "95"}, {"~[0x2a]", true, 0x2a, "~[0x2a]"},
        {"~[0x2f", true, 0x2f, "~[0x2f"}, {"A4", false, 0, "A4"},          {"~[0xzz]B", false, 0, "B"},
    };
    for (const SCase& c : cases) {
        const SShieldLabel s = ParseShieldLabel(c.label);
        EXPECT_EQ(s.hasCode, c.hasCode) << c.label;
        if (c.hasCode) {
            EXPECT_EQ(s.code, c.code) << c.label;
        }
        EXPECT_EQ(s.text, c.text) << c.label;
    }
}

class LabelPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.SetClientSize(800, 600);
    }
    // A road (or any polyline type) from (0, 0) to (1, 1) with its label placed.
    CRgn& Line(uint16_t type, const char* label) {
        CRgn& rgn = build.Region(KIND_POLYLINE, type, {{{0, 0}, {0.5f, 0.5f}, {1, 1}}}, 0, label);
        return rgn;
    }
    void Finish() {
        build.Finish();
        view.Recompute();
    }
    CMap map;
    CMapBuilder build{map};
    CMapView view{map};
    CRecordingCanvas canvas{800, 600};
    CLabelPainter painter{canvas, view, 1252};
};

TEST_F(LabelPainterTest, ShieldIsAWhiteBoxWithTheNumberAtTheAnchor) {
    CRgn& road = Line(0x0001, "~[0x2a]95");
    Finish();
    painter.Draw(road);
    const int x = view.ToScreenX(road.labelAnchor.x);
    const int y = view.ToScreenY(road.labelAnchor.y);
    ASSERT_EQ(canvas.ops.size(), 3u);
    EXPECT_EQ(canvas.ops[0].op, EOp::FillRect);
    EXPECT_EQ(canvas.ops[0].brush, fixed_styles::kWhiteBrush);
    // The recording canvas measures 7 pixels a character and 14 high: "95" is 14 x 14.
    EXPECT_EQ(canvas.ops[0].rect.left, x - 9);
    EXPECT_EQ(canvas.ops[0].rect.right, x + 9);
    EXPECT_EQ(canvas.ops[0].rect.top, y - 7);
    EXPECT_EQ(canvas.ops[0].rect.bottom, y + 7);
    EXPECT_EQ(canvas.ops[1].op, EOp::FrameRect);
    EXPECT_EQ(canvas.ops[2].text, "95");
    EXPECT_EQ(canvas.ops[2].textStyle.align, ETextAlign::CentreMiddle);
    EXPECT_EQ(canvas.ops[2].textStyle.color, fixed_styles::kBlack);
    EXPECT_EQ(canvas.ops[2].x, x);
    EXPECT_EQ(canvas.ops[2].y, y);
}

TEST_F(LabelPainterTest, RoadLabelsOutsideTheShieldCodesRunAlongTheRoad) {
    struct SCase {
        const char* label;
        bool box;
        const char* text;
    };
    const SCase cases[] = {{"~[0x30]95", false, "95"}, {"~[0x2a]", true, "~[0x2a]"}, {"Main St", false, "Main St"}};
    for (const SCase& c : cases) {
        CRgn& road = Line(0x0006, c.label);
        Finish();
        canvas.ops.clear();
        painter.Draw(road);
        EXPECT_EQ(canvas.Of(EOp::FillRect).size(), c.box ? 1u : 0u) << c.label;
        ASSERT_EQ(canvas.Texts().size(), 1u) << c.label;
        EXPECT_EQ(canvas.Texts()[0], c.text) << c.label;
        if (!c.box) {
            EXPECT_EQ(canvas.Of(EOp::Text)[0].textStyle.angle, 45) << c.label;
        }
    }
}

TEST_F(LabelPainterTest, RotatedLabelsAreNeverUpsideDown) {
    CRgn& river = Line(0x001f, "River");
    Finish();
    struct SCase {
        float direction;  // radians
        int angle;        // whole degrees drawn
    };
    const SCase cases[] = {{0, 0},       {0.5f, 29},           {-0.5f, -29},         {3.1415927f, 0},
                           {2.0f, -65},  {-2.0f, 65},          {1.5707964f, -90},    {-1.5707964f, 90}};  // the float rounds past pi/2
    for (const SCase& c : cases) {
        river.labelDirection = c.direction;
        canvas.ops.clear();
        painter.DrawLabelAlongLine(river);
        ASSERT_EQ(canvas.ops.size(), 1u);
        const auto& op = canvas.ops[0];
        EXPECT_EQ(op.textStyle.angle, c.angle) << c.direction;
        EXPECT_EQ(op.textStyle.align, ETextAlign::CentreBaseline);
        EXPECT_EQ(op.textStyle.color, (rgb_t{0, 0, 255}));
        // Three pixels off the line, across its direction, then the common 2-pixel offset.
        double a = c.direction;
        if (a >= M_PI / 2) a -= M_PI;
        if (a < -M_PI / 2) a += M_PI;
        const int x = view.ToScreenX(river.labelAnchor.x);
        const int y = view.ToScreenY(river.labelAnchor.y);
        EXPECT_EQ(op.x, static_cast<int>(x - 3 * std::sin(a)) + 2) << c.direction;
        EXPECT_EQ(op.y, static_cast<int>(y - 3 * std::cos(a)) + 2) << c.direction;
    }
}

TEST_F(LabelPainterTest, ContoursShowMetres) {
    CRgn& contour = Line(0x0020, "1000");
    Finish();
    painter.Draw(contour);
    EXPECT_EQ(canvas.Texts(), (std::vector<std::string>{"305"}));
}

TEST_F(LabelPainterTest, RotatedLabelsNeedAnAnchor) {
    CRgn& stream = build.Region(KIND_POLYLINE, 0x0018, {{{0, 0}}}, 0, "Brook");  // one point: no anchor
    CRgn& road = build.Region(KIND_POLYLINE, 0x0006, {{{0, 0}}}, 0, "~[0x2a]1");
    Finish();
    ASSERT_EQ(stream.flags & RGN_LABEL_PLACED, 0u);
    painter.Draw(stream);
    painter.Draw(road);
    EXPECT_TRUE(canvas.ops.empty());
}

TEST_F(LabelPainterTest, PlainLabelsWithoutAnchorUseTheFirstVisibleOrigin) {
    map.levels = {22, 20, 18};
    map.zooms = {0, 1, 2};
    CRgn& poi = build.Poi(0x2f01, {0.1f, 0.1f}, "Fuel", 0);
    CRgnOrigin second;
    second.point = {0.3f, 0.3f};
    second.level = 1;
    poi.Origins().push_back(second);
    Finish();
    poi.flags &= ~RGN_LABEL_PLACED;
    view.SelectLevel(1);
    painter.Draw(poi);
    ASSERT_EQ(canvas.ops.size(), 1u);
    EXPECT_EQ(canvas.ops[0].x, view.ToScreenX(0.3f) + 2);
    EXPECT_EQ(canvas.ops[0].y, view.ToScreenY(0.3f) + 2);
    EXPECT_EQ(canvas.ops[0].textStyle.align, ETextAlign::LeftTop);
    // No visible origin: nothing.
    poi.Origins()[1].removed = true;
    canvas.ops.clear();
    painter.Draw(poi);
    EXPECT_TRUE(canvas.ops.empty());
}

TEST_F(LabelPainterTest, FontsAndColoursComeFromTheCatalogue) {
    CRgn& city = build.Origin(KIND_POINT, 0x0001, {0.2f, 0.2f}, "Capital");
    CRgn& height = build.Origin(KIND_POINT, 0x0062, {0.4f, 0.4f}, "3280");
    CRgn& lake = build.Region(KIND_POLYGON, 0x003c, {CMapBuilder::Square(0, 0, 1)}, 0, "Lake");
    Finish();
    painter.Draw(city);
    painter.Draw(height);
    painter.Draw(lake);
    const auto texts = canvas.Of(EOp::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].textStyle.font, ELabelFont::BoldCity);
    EXPECT_EQ(texts[1].text, "1000");
    EXPECT_EQ(texts[1].textStyle.color, (rgb_t{137, 80, 24}));
    EXPECT_EQ(texts[2].textStyle.align, ETextAlign::CentreBaseline);
    EXPECT_EQ(texts[2].textStyle.color, (rgb_t{0, 0, 192}));
    EXPECT_EQ(texts[2].x, view.ToScreenX(lake.labelAnchor.x) + 2);
}

TEST_F(LabelPainterTest, LabelsAreDecodedFromTheMapsCodePage) {
    CRgn& poi = build.Poi(0x2f01, {0.1f, 0.1f}, "\xA3\xF3\x64\x9F");  // "Łódź" in 1250
    Finish();
    CLabelPainter polish(canvas, view, 1250);
    polish.Draw(poi);
    ASSERT_EQ(canvas.Texts().size(), 1u);
    EXPECT_EQ(canvas.Texts()[0], "\xC5\x81\xC3\xB3\x64\xC5\xBA");
}

}  // namespace

#include "view/CLabelLayout.h"

namespace {

// With a layout, point labels go beside their icon and move round it (or are left out)
// when the place is taken; a text drawn near the same place is not drawn again.
TEST(LabelPlacementTest, PointLabelsMoveRoundTheirIconsAndNeverOverlap) {
    CMap map;
    CMapBuilder build(map);
    // Four shops on one spot, a fifth far off with the first one's name, and a corner
    // point that gives the map its size.
    std::vector<CRgn*> shops;
    for (const char* name : {"Alpha", "Beta", "Gamma", "Delta"}) shops.push_back(&build.Poi(0x2e00, {0.5f, 0.5f}, name));
    CRgn& far = build.Poi(0x2e00, {0.9f, 0.1f}, "Alpha");
    build.Poi(0x2f01, {0, 0});
    build.Poi(0x2f01, {1, 1});
    build.Finish();
    CMapView view(map);
    view.SetClientSize(800, 600);
    view.Recompute();

    CRecordingCanvas canvas(800, 600);
    CLabelLayout layout;
    layout.Reset(800, 600);
    const int x = view.ToScreenX(0.5f), y = view.ToScreenY(0.5f);
    // The icon's picture, as the renderer keeps it: its 32 px box less 5 px of margin.
    layout.TakeIcon({x - 11, y - 11, x + 11, y + 11});
    CLabelPainter painter(canvas, view, 1252, &layout);
    for (CRgn* shop : shops) painter.Draw(*shop);
    painter.Draw(far);
    painter.Draw(*shops[0]);  // the same text at the same place again

    const auto texts = canvas.Of(EOp::Text);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(layout.Labels().size(), 5u);
    // The first goes right of the icon (its box is 32 px, 5 px of margin each side).
    EXPECT_EQ(texts[0].x, x + 16 - 5 + 2);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_TRUE(texts[i].textStyle.halo) << i;
        for (std::size_t j = i + 1; j < layout.Labels().size(); ++j) {
            const SScreenRect a = layout.Labels()[i], b = layout.Labels()[j];
            EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom) << i << " " << j;
        }
    }
    EXPECT_EQ(texts[4].text, "Alpha");  // the far one: another place, drawn
}

}  // namespace
