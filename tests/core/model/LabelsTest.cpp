#include <gtest/gtest.h>

#include "model/CMap.h"
#include "model/Labels.h"
#include "model/TypeCatalogue.h"

TEST(Labels, SixBitTest) {
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"", true},
        {"MAIN STREET 12", true},
        {"a-b/c:d;e<f>g?h[i\\j]k@!\"#$%&'()*+,.=", true},
        {"under_score", false},
        {"brace{", false},
        {"caf\xe9", false},
        {"~[0x2a]95", true},
        {"~[0x2A]95", true},
        {"~[0X2a]95", false},
        {"~[0x2g]95", false},
        {"~[0x2a", false},
        {"tilde~", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsLabel6Bit(c.text), c.expected) << c.text;
}

TEST(Labels, RegionDescription) {
    CMap map;
    CRgn& road = map.NewRegion(KIND_POLYLINE, 0x0006);
    EXPECT_EQ(RegionDescription(road), "Road, thin");
    road.label = "A1";
    EXPECT_EQ(RegionDescription(road), "A1 (Road, thin)");
    road.label = "~[0x2a]95";
    EXPECT_EQ(RegionDescription(road), "95 (Road, thin)");

    CRgn& waypoint = map.NewRegion(KIND_POI, 0x7fff);
    waypoint.flags |= RGN_ATTACHED;
    EXPECT_EQ(RegionDescription(waypoint), "Waypoint");
    CRgn& track = map.NewRegion(KIND_POLYLINE, 0x7fff);
    track.flags |= RGN_ATTACHED;
    track.label = "Morning";
    EXPECT_EQ(RegionDescription(track), "Morning (Track)");
    CRgn& unknown = map.NewRegion(KIND_POLYLINE, 0x7fff);
    EXPECT_EQ(RegionDescription(unknown), "Unknown");
}
