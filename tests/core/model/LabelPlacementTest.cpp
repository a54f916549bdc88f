#include <gtest/gtest.h>

#include <cmath>

#include "model/CMap.h"
#include "model/LabelPlacement.h"
#include "platform/ITextMeasure.h"

namespace {

// 10 pixels a byte, so that measured widths are easy to tell from the 6-pixel rule.
class CTenPixelMeasure final : public ITextMeasure {
public:
    int TextWidth(std::string_view utf8, ELabelFont) override { return 10 * static_cast<int>(utf8.size()); }
};

class LabelPlacement : public ::testing::Test {
protected:
    void SetUp() override { m_previous = InstallTextMeasure(&m_measure); }
    void TearDown() override { InstallTextMeasure(m_previous); }

    CRgn& Line(uint16_t type, std::vector<std::vector<point_t>> elements) {
        CRgn& rgn = m_map.NewRegion(KIND_POLYLINE, type);
        for (auto& points : elements) {
            rgn.Elements().emplace_back();
            rgn.Elements().back().points = std::move(points);
        }
        rgn.label = "ABCD";
        rgn.extent = RegionExtent(rgn);
        return rgn;
    }

    CMap m_map;
    CTenPixelMeasure m_measure;
    ITextMeasure* m_previous = nullptr;
};

}  // namespace

TEST_F(LabelPlacement, CentroidIsTheMeanOfAllPointsOrTheFirstOrigin) {
    CRgn& area = m_map.NewRegion(KIND_POLYGON, 0x3c);
    area.Elements().emplace_back();
    area.Elements().back().points = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    area.Elements().emplace_back();
    area.Elements().back().points = {{100, 100}};
    area.Elements().back().removed = true;
    area.label = "Lake";
    area.extent = 1;
    LabelAtCentroid(area, 1252);
    EXPECT_EQ(area.labelAnchor, (point_t{2, 1}));
    EXPECT_NE(area.flags & RGN_LABEL_PLACED, 0u);
    EXPECT_EQ(area.labelWidth, 40u);

    CRgn& poi = m_map.NewRegion(KIND_POI, 0x2f01);
    poi.Elements().emplace_back();
    poi.Elements().back().points = {{9, 9}};
    poi.Origins().push_back({{1, 2}, 0, 0, 0, false});
    poi.label = "Fuel";
    LabelAtCentroid(poi, 1252);
    EXPECT_EQ(poi.labelAnchor, (point_t{1, 2}));
    EXPECT_EQ(poi.labelWidth, 0u);  // the origin case measures nothing

    CRgn& empty = m_map.NewRegion(KIND_POLYGON, 0x3c);
    empty.label = "x";
    LabelAtCentroid(empty, 1252);
    EXPECT_EQ(empty.flags & RGN_LABEL_PLACED, 0u);
}

TEST_F(LabelPlacement, LineMiddleTakesTheSegmentPastHalfTheLength) {
    // Segments of length 1, 1, 2 along the equator: half is 2, first sum above 2 is the third.
    CRgn& road = Line(0x0006, {{{0, 0}, {1, 0}, {2, 0}, {2, 2}}});
    LabelAtLineMiddle(road, 1252);
    EXPECT_EQ(road.labelAnchor, (point_t{2, 1}));
    EXPECT_FLOAT_EQ(road.labelDirection, static_cast<float>(M_PI / 2));
    EXPECT_EQ(road.labelWidth, 40u);

    // The middle element (index 1 of 3) is the one used.
    CRgn& multi = Line(0x0006, {{{0, 0}, {1, 0}}, {{10, 10}, {12, 10}}, {{5, 5}, {6, 5}}});
    LabelAtLineMiddle(multi, 1252);
    EXPECT_EQ(multi.labelAnchor, (point_t{11, 10}));

    CRgn& single = Line(0x0006, {{{3, 3}}});
    LabelAtLineMiddle(single, 1252);
    EXPECT_EQ(single.flags & RGN_LABEL_PLACED, 0u);
    EXPECT_EQ(single.labelWidth, 24u);  // extent 0: 6 pixels a character
}

TEST_F(LabelPlacement, LongestChordUsesTheSegmentAtHalfTheFarIndex) {
    CRgn& river = Line(0x0006, {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}}});
    // a = farthest from 0 is index 5 (4,1); b = farthest from a is index 0; k = 0.
    LabelAtLongestChord(river, 1252);
    EXPECT_EQ(river.labelAnchor, (point_t{0.5f, 0}));
    EXPECT_FLOAT_EQ(river.labelDirection, 0.0f);

    CRgn& shortRiver = Line(0x0006, {{{0, 0}}});
    LabelAtLongestChord(shortRiver, 1252);
    EXPECT_EQ(shortRiver.flags & RGN_LABEL_PLACED, 0u);
}

TEST_F(LabelPlacement, MeasureSkipsTheShieldPrefixAndCountsSixPixelsWithoutExtent) {
    CRgn& road = Line(0x0001, {{{0, 0}, {1, 1}}});
    road.label = "~[0x2a]95";
    EXPECT_EQ(MeasureLabel(road, 1252), 40u);  // "a]95" measured at 10 pixels a byte
    road.extent = 0;
    EXPECT_EQ(MeasureLabel(road, 1252), 24u);
    // A label wider than the 16 bits the region keeps is as wide as they go.
    road.label = std::string(20000, 'W');
    EXPECT_EQ(MeasureLabel(road, 1252), UINT16_MAX);
    road.label.clear();
    EXPECT_EQ(MeasureLabel(road, 1252), 0u);
}
