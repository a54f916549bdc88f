#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "core/view/MapBuilder.h"
#include "view/CRegionIndex.h"

namespace {

constexpr int kListOrder[4] = {KIND_POLYGON, KIND_POLYLINE, KIND_POINT, KIND_POI};

bool Outside(const rect_t& r, const rect_t& vis) {
    return r.x1 < vis.x0 || r.x0 > vis.x1 || r.y1 < vis.y0 || r.y0 > vis.y1;
}

// What the renderer visited before the index: every region of the four lists in order
// whose bounds are not wholly outside the view.
std::vector<const CRgn*> Walk(const CMap& map, const rect_t& vis) {
    std::vector<const CRgn*> out;
    for (const int kind : kListOrder)
        map.rgns[kind].ForEach([&](const CRgn& rgn) {
            if (!Outside(rgn.Bounds(), vis)) out.push_back(&rgn);
        });
    return out;
}

std::vector<const CRgn*> Query(const CRegionIndex& index, const rect_t& vis) {
    std::vector<uint32_t> positions;
    index.Query(vis, positions);
    std::vector<const CRgn*> out;
    for (const uint32_t p : positions) out.push_back(&index.Region(p));
    return out;
}

class RegionIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::mt19937 random(3);
        std::uniform_real_distribution<double> unit(0, 1);
        for (int i = 0; i < 3000; ++i) {
            const uint16_t kind = static_cast<uint16_t>(random() % 4);
            const double x = 14 + 10 * unit(random), y = 49 + 6 * unit(random);
            // Most small, some spanning much of the map.
            const double size = i % 50 == 0 ? 5 * unit(random) : 0.02 * unit(random);
            if (kind <= KIND_POINT)
                build.Origin(kind, kind == KIND_POI ? 0x2a01 : 0x0100, {x, y});
            else
                build.Region(kind, kind == KIND_POLYGON ? 0x3c : 0x01, {{{x, y}, {x + size, y}, {x + size, y + size}}});
        }
        ASSERT_TRUE(build.Finish());
    }
    CMap map;
    CMapBuilder build{map};
};

TEST_F(RegionIndexTest, QueryGivesTheWalksRegionsInItsOrder) {
    CRegionIndex index;
    index.Update(map);
    const rect_t views[] = {
        {14, 49, 24, 55},          // the whole map
        {19, 52, 19.05, 52.03},    // a town
        {18, 51, 20, 53},          // a district
        {23.9, 54.9, 30, 60},      // a corner and beyond
        {0, 0, 1, 1},              // nothing
        {16.5, 50.5, 16.5, 50.5},  // a point
    };
    for (const rect_t& vis : views) EXPECT_EQ(Query(index, vis), Walk(map, vis)) << vis.x0 << " " << vis.y0;
}

TEST_F(RegionIndexTest, FollowsEditsNewRegionsAndBoundsThatAreNotNumbers) {
    CRegionIndex index;
    index.Update(map);
    const rect_t town{19, 52, 19.05, 52.03};
    // An edit moves a line from far away into the town.
    CRgn& line = *map.rgns[KIND_POLYLINE].First();
    line.Elements()[0].points.push_back({19.02, 52.01});
    map.RefreshRegion(line);
    // A new region, and one whose bounds are not numbers (the renderer draws those); only
    // a region of more than one element or origin keeps bounds of its own.
    map.RefreshRegion(build.Region(KIND_POLYLINE, 0x01, {{{19.01, 52.01}, {19.02, 52.02}}}));
    CRgn& odd = map.NewRegion(KIND_POLYGON, 0x3c);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    odd.Elements().resize(2);
    odd.SetBounds({nan, nan, nan, nan});
    index.Update(map);
    const std::vector<const CRgn*> walked = Walk(map, town);
    EXPECT_EQ(Query(index, town), walked);
    EXPECT_NE(std::find(walked.begin(), walked.end(), &line), walked.end());
    EXPECT_NE(std::find(walked.begin(), walked.end(), &odd), walked.end());
}

// A pass at an overview passes over the regions whose elements and origins lie on no
// level it shows, as the drawer would draw nothing of them; the rest come in order.
TEST(RegionIndexLevels, AFilterKeepsTheRegionsWithSomethingOnAShownLevel) {
    CMap map;
    CMapBuilder build(map);
    const std::vector<point_t> line{{19.0, 50.0}, {19.1, 50.1}, {19.2, 50.0}};
    struct SCase {
        const char* what;
        CRgn* rgn;
        const char* shownBy;  // per filter below: 'x' listed
    };
    CRgn& fine = build.Region(KIND_POLYLINE, 0x01, {line});
    CRgn& reaching = build.Region(KIND_POLYLINE, 0x01, {line});
    reaching.endLevel = 2;
    CRgn& twoLevels = build.Region(KIND_POLYGON, 0x3c, {line, line});
    twoLevels.Elements()[1].level = 2;
    CRgn& poi = build.Poi(0x2a01, {19.1, 50.1}, "", 1);
    CRgn& track = build.Region(KIND_POLYLINE, 0x01, {line});
    track.flags |= RGN_ATTACHED;
    CRgn& removed = build.Region(KIND_POLYLINE, 0x01, {line, line});
    removed.Elements()[1].level = 1;
    removed.Elements()[1].removed = true;  // an undo brings it back
    CRgn& beyond = build.Region(KIND_POLYLINE, 0x01, {line}, 5);
    ASSERT_TRUE(build.Finish());

    const uint8_t only0[] = {1, 0, 0}, only1[] = {0, 1, 0}, only2[] = {0, 0, 1}, none[] = {0, 0, 0};
    const CRegionIndex::SLevelFilter filters[] = {{only0, false}, {only1, false}, {only2, false}, {none, true}, {}};
    const SCase cases[] = {
        {"a line of level 0", &fine, "x...x"},
        {"EndLevel=2", &reaching, "xxx.x"},
        {"elements on levels 0 and 2", &twoLevels, "xxx.x"},  // the span between counts too
        {"a point of level 1", &poi, ".x..x"},
        {"an attached track", &track, "xxxxx"},
        {"a removed element on level 1", &removed, "xx..x"},
        {"level 5, beyond the list", &beyond, "...xx"},
    };
    const rect_t all{18, 49, 21, 51};
    CRegionIndex index;
    index.Update(map);
    for (std::size_t f = 0; f < std::size(filters); ++f) {
        std::vector<uint32_t> positions;
        index.Query(all, filters[f], positions);
        EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
        std::vector<const CRgn*> listed;
        for (const uint32_t p : positions) listed.push_back(&index.Region(p));
        for (const SCase& c : cases) {
            const bool expected = c.shownBy[f] == 'x';
            const bool found = std::find(listed.begin(), listed.end(), c.rgn) != listed.end();
            EXPECT_EQ(found, expected) << c.what << ", filter " << f;
        }
    }

    // An EndLevel edit refreshes the region; the next update follows it.
    fine.endLevel = 1;
    map.RefreshRegion(fine);
    index.Update(map);
    std::vector<uint32_t> positions;
    index.Query(all, filters[1], positions);
    bool found = false;
    for (const uint32_t p : positions) found = found || &index.Region(p) == &fine;
    EXPECT_TRUE(found);
}

}  // namespace
