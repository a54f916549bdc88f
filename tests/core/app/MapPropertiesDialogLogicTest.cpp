#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CListSortState.h"
#include "app/CMapStatistics.h"
#include "app/MapHeaderText.h"
#include "core/edit/EditTestSupport.h"
#include "core/formats/polish/CTempFolder.h"
#include "model/CMap.h"

using ::testing::ElementsAre;

namespace {

std::vector<std::string> Column(const std::vector<STypeRow>& rows, int column) {
    std::vector<std::string> out;
    for (const STypeRow& row : rows) out.push_back(CMapStatistics::CellText(row, column));
    return out;
}

STypeRow Row(const char* code, const char* kind, const char* description, uint32_t count, uint64_t size) {
    return {code, kind, description, count, size};
}

}  // namespace

TEST(MapStatistics, CountsOnlyRegionsOfTheMapItself) {
    CMap map;
    CMapBuilder build(map);
    CRgn& lake = build.Polygon({{{20, 50}, {21, 50}, {21, 51}}, {{20.2f, 50.2f}, {20.4f, 50.2f}, {20.3f, 50.4f}}});
    lake.fileOffset = 100;
    lake.endOffset = 160;
    CRgn& road = build.Polyline({{20, 50}, {20.5f, 50.5f}, {21, 50}, {22, 50}});
    road.Elements().push_back({});  // a removed element still counts as an element, not its points
    road.Elements().back().points = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}};
    road.Elements().back().removed = true;
    road.fileOffset = 200;
    road.endOffset = 150;  // never closed: no size
    build.Poi({20.1f, 50.1f});
    CRgn& point = build.Region(KIND_POINT, 0x0001, {}, {{20.2f, 50.2f}, {20.3f, 50.3f}});
    point.Origins()[1].removed = true;
    build.Region(KIND_POLYLINE, 0x7777, {{{0, 0}, {1, 1}}});  // unknown type: counted, no row
    build.Polygon({{{0, 0}, {1, 0}, {1, 1}}}).flags |= RGN_DELETED;
    build.Track({{19, 49}, {19.5f, 49.5f}, {19.7f, 49.7f}}, "walk.plt");

    const CMapStatistics stats(map);
    EXPECT_EQ(stats.poiAndPoints, 2u);
    EXPECT_EQ(stats.polylines, 2u);
    EXPECT_EQ(stats.polygons, 1u);
    EXPECT_EQ(stats.Total(), 5u);
    EXPECT_EQ(stats.maxElements, 2u);
    EXPECT_EQ(stats.maxPoints, 4u);
    // 3 + 3 of the lake, 4 of the road, 1 of the POI, 1 origin of the point, 2 of the unknown line.
    EXPECT_EQ(stats.totalPoints, 14u);
    EXPECT_THAT(Column(stats.rows, CMapStatistics::kCode), ElementsAre("0x2f01", "0x0001", "0x0001", "0x003c"));
    EXPECT_THAT(Column(stats.rows, CMapStatistics::kKind), ElementsAre("POI", "point", "polyline", "polygon"));
    EXPECT_THAT(Column(stats.rows, CMapStatistics::kSize), ElementsAre("0", "0", "0", "60"));
    EXPECT_EQ(stats.rows[3].description, "Lake");
}

TEST(MapStatistics, AMapOfAttachedTracksOnlyHasItsBoundsAndNoCounts) {
    CMap map;
    CMapBuilder build(map);
    build.Track({{19, 49}, {19.5f, 49.5f}}, "walk.plt");
    map.bounds = map.rgns[KIND_POLYLINE].First()->Bounds();
    const CMapStatistics stats(map);
    EXPECT_EQ(stats.Total(), 0u);
    EXPECT_EQ(stats.totalPoints, 0u);
    EXPECT_TRUE(stats.rows.empty());
    EXPECT_EQ(CMapStatistics::LongitudeText(stats.bounds.x0), "E 19.000000");
    EXPECT_EQ(CMapStatistics::LatitudeText(stats.bounds.y1), "N 49.500000");
}

TEST(MapStatistics, CoordinatesCarryTheirHemisphere) {
    EXPECT_EQ(CMapStatistics::LongitudeText(19.416f), "E 19.416000");
    EXPECT_EQ(CMapStatistics::LongitudeText(-0.5f), "W 0.500000");
    EXPECT_EQ(CMapStatistics::LongitudeText(0), "W 0.000000");
    EXPECT_EQ(CMapStatistics::LatitudeText(-33.25f), "S 33.250000");
    EXPECT_EQ(CMapStatistics::LatitudeText(0), "S 0.000000");
}

TEST(MapStatistics, CountAndSizeSortAsNumbersTheOthersAsBytes) {
    const std::vector<STypeRow> rows = {
        Row("0x0010", "polyline", "b", 10, 900),
        Row("0x0002", "POI", "a", 9, 1000),
        Row("0x0001", "point", "B", 100, 80),
    };
    const struct {
        int column;
        bool descending;
        std::vector<std::string> codes;
    } cases[] = {
        {CMapStatistics::kCount, false, {"0x0002", "0x0010", "0x0001"}},
        {CMapStatistics::kCount, true, {"0x0001", "0x0010", "0x0002"}},
        {CMapStatistics::kSize, false, {"0x0001", "0x0010", "0x0002"}},
        {CMapStatistics::kCode, false, {"0x0001", "0x0002", "0x0010"}},
        // Upper case before lower case, "POI" before "point": byte values.
        {CMapStatistics::kKind, false, {"0x0002", "0x0001", "0x0010"}},
        {CMapStatistics::kDescription, false, {"0x0001", "0x0002", "0x0010"}},
        {CMapStatistics::kDescription, true, {"0x0010", "0x0002", "0x0001"}},
    };
    for (const auto& c : cases) {
        std::vector<STypeRow> sorted = rows;
        CMapStatistics::SortRows(sorted, c.column, c.descending);
        EXPECT_EQ(Column(sorted, CMapStatistics::kCode), c.codes) << "column " << c.column << " desc " << c.descending;
    }
}

TEST(MapStatistics, RowsThatCompareEqualKeepTheirOrderBothWays) {
    std::vector<STypeRow> rows = {Row("0x0001", "POI", "x", 5, 0), Row("0x0002", "POI", "x", 5, 0),
                                  Row("0x0003", "POI", "x", 7, 0)};
    CMapStatistics::SortRows(rows, CMapStatistics::kCount, true);
    EXPECT_THAT(Column(rows, CMapStatistics::kCode), ElementsAre("0x0003", "0x0001", "0x0002"));
    CMapStatistics::SortRows(rows, CMapStatistics::kDescription, false);
    EXPECT_THAT(Column(rows, CMapStatistics::kCode), ElementsAre("0x0003", "0x0001", "0x0002"));
}

TEST(ListSortState, TheSortColumnTogglesAnotherColumnKeepsTheDirection) {
    CListSortState state;
    EXPECT_EQ(state.Column(), CListSortState::kNoColumn);
    const struct {
        int click;
        int column;
        bool descending;
    } steps[] = {{3, 3, false}, {3, 3, true}, {4, 4, true}, {4, 4, false}, {0, 0, false}, {0, 0, true}, {0, 0, false}};
    for (const auto& s : steps) {
        state.Click(s.click);
        EXPECT_EQ(state.Column(), s.column);
        EXPECT_EQ(state.IsDescending(), s.descending) << "after a click on " << s.click;
    }
}

TEST(MapHeaderText, ShowsTheFileUpToTheHeaderEnd) {
    const CTempFolder folder;
    const std::string text = "; comment\r\n[IMG ID]\r\nName=\xa3\xf3\x64\x9f\r\n[END-IMG ID]\r\n\r\n[RGN10]\r\n";
    const std::string path = folder.Write("map.txt", text);
    const uint32_t headerEnd = static_cast<uint32_t>(text.find("\r\n\r\n") + 2);
    EXPECT_EQ(ReadMapHeaderText(path, headerEnd, 1250), "; comment\n[IMG ID]\nName=Łódź\n[END-IMG ID]\n");
    EXPECT_EQ(ReadMapHeaderText(path, 0, 1250), "");
    EXPECT_EQ(ReadMapHeaderText(path, 1000, 1250), "Can't read the file.");
    EXPECT_EQ(ReadMapHeaderText(folder.File("gone.txt"), headerEnd, 1250), "Can't open the file.");
}
