#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/formats/AttachedFileTestSupport.h"
#include "formats/ozi/COziWaypointLoader.h"
#include "geo/DatumConversion.h"
#include "model/TypeCatalogue.h"

namespace {

class CWaypointText {
public:
    CWaypointText(std::vector<std::string> waypoints, std::string datum = "WGS 84") {
        std::vector<std::string> lines{"OziExplorer Waypoint File Version 1.1", datum, "Reserved 2", "Reserved 3"};
        lines.insert(lines.end(), waypoints.begin(), waypoints.end());
        for (const std::string& line : lines) {
            m_offsets.push_back(m_text.size());
            m_text += line + "\r\n";
        }
    }
    const std::string& Text() const { return m_text; }
    size_t Offset(size_t line) const { return m_offsets.at(line - 1); }
    // The next line position: just past the CR, on the LF of the CR LF pair.
    size_t NextLinePosition(size_t line) const { return m_text.find('\r', Offset(line)) + 1; }

private:
    std::string m_text;
    std::vector<size_t> m_offsets;
};

class OziWaypoints : public CAttachedFileTest {
protected:
    bool Load(const std::string& text) { return CAttachedFileTest::Load<COziWaypointLoader>(text, "/gps/marks.wpt"); }
};

}  // namespace

TEST_F(OziWaypoints, DetectsTheSignature) {
    EXPECT_TRUE(Detect<COziWaypointLoader>("OziExplorer Waypoint File Version 1.1\r\n"));
    EXPECT_TRUE(Detect<COziWaypointLoader>("oziexplorer waypoint file"));
    EXPECT_FALSE(Detect<COziWaypointLoader>("OziExplorer Waypoint Fil"));
    EXPECT_FALSE(Detect<COziWaypointLoader>("\xFF\xFEOziExplorer Waypoint File Version 1.1\r\n"));
}

TEST_F(OziWaypoints, EveryWaypointBecomesAnAttachedPoint) {
    const CWaypointText file({
        "1,Home  ,55.123456,37.654321,,0,1,3,0,65535,Home,0,0,0,-777,6,0,17",
        "2,Cape\xD1 south,-34.357,-18.497,,0,1,3,0,65535,,0,0,0,-777,6,0,17",
    });
    ASSERT_TRUE(Load(file.Text()));
    EXPECT_TRUE(ErrorLog().IsLogEmpty()) << ErrorLog().Text();
    EXPECT_TRUE(map.noHeader);
    EXPECT_EQ(map.headerEnd, file.Offset(5));
    const auto regions = FileOrder(map);
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(map.rgns[KIND_POI].Count(), 2u);

    const struct {
        const char* label;
        point_t point;
        uint32_t line;
    } expected[] = {
        {"Home", {37.654321f, 55.123456f}, 5},
        {"Cape, south", {-18.497f, -34.357f}, 6},
    };
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const CRgn& rgn = *regions[i];
        ExpectAttached(map, rgn);
        EXPECT_EQ(rgn.kind, KIND_POI);
        EXPECT_EQ(rgn.type, UnknownTypeDesc());
        EXPECT_EQ(rgn.label, expected[i].label);
        EXPECT_EQ(rgn.ordinal, i);
        EXPECT_EQ(rgn.line, expected[i].line);
        EXPECT_EQ(rgn.fileOffset, file.Offset(expected[i].line));
        EXPECT_EQ(rgn.endOffset, file.NextLinePosition(expected[i].line));
        ASSERT_EQ(rgn.Origins().size(), 1u);
        EXPECT_EQ(rgn.Origins()[0].level, 0u);
        EXPECT_EQ(rgn.Origins()[0].point, expected[i].point);
        EXPECT_TRUE(rgn.Elements().empty());
    }
}

TEST_F(OziWaypoints, BadLinesAreReportedAndStillCountAnOrdinalWhenTheyHaveTheirFields) {
    const CWaypointText file({
        "1,Short,55.5",                 // no fourth field
        "2,Letters,north,east,,",      // fields, but no digit before the end of the line
        "3,Good,55.5,37.5,,0",
    });
    ASSERT_TRUE(Load(file.Text()));
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              WarningAt(file.Offset(5), "Unexpected format of waypoint."),
                              WarningAt(file.Offset(6), "Unexpected format of waypoint data."),
                          }));
    const auto regions = FileOrder(map);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0]->label, "Good");
    EXPECT_EQ(regions[0]->ordinal, 1u) << "the unreadable waypoint spent ordinal 0";
}

TEST_F(OziWaypoints, PulkovoWaypointsAreConverted) {
    point_t expected{37.5f, 55.5f};
    ConvertDatum(EDatum::Pulkovo1942, expected, 0);
    ASSERT_TRUE(Load(CWaypointText({"1,A,55.5,37.5,,0"}, "Pulkovo 1942").Text()));
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Performing datum conversion to WGS84..."});
    ASSERT_EQ(FileOrder(map).size(), 1u);
    EXPECT_EQ(FileOrder(map)[0]->Origins()[0].point, expected);
}
