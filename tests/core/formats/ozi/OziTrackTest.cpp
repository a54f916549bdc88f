#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/formats/AttachedFileTestSupport.h"
#include "formats/ozi/COziTrackLoader.h"
#include "geo/DatumConversion.h"
#include "model/MapChecks.h"
#include "model/TypeCatalogue.h"

namespace {

// A track file from its lines, joined with CR LF; Offset(n) is where line n (1-based) starts.
class CTrackText {
public:
    CTrackText(std::vector<std::string> points, std::string datum = "WGS 84", std::string eol = "\r\n") {
        std::vector<std::string> lines{"OziExplorer Track Point File Version 2.1", datum, "Altitude is in Feet",
                                       "Reserved 3", "0,2,255,Track,0,0,2,8421376", "0"};
        lines.insert(lines.end(), points.begin(), points.end());
        for (const std::string& line : lines) {
            m_offsets.push_back(m_text.size());
            m_text += line + eol;
        }
    }
    const std::string& Text() const { return m_text; }
    size_t Offset(size_t line) const { return m_offsets.at(line - 1); }

private:
    std::string m_text;
    std::vector<size_t> m_offsets;
};

class OziTrack : public CAttachedFileTest {
protected:
    bool Load(const std::string& text) { return CAttachedFileTest::Load<COziTrackLoader>(text, "/gps/walk.plt"); }
};

}  // namespace

TEST_F(OziTrack, DetectsTheSignatureInAnyCase) {
    EXPECT_TRUE(Detect<COziTrackLoader>("OziExplorer Track Point File Version 2.1\r\n"));
    EXPECT_TRUE(Detect<COziTrackLoader>("OZIEXPLORER TRACK POINT FILE"));
    EXPECT_FALSE(Detect<COziTrackLoader>("OziExplorer Track Point Fil"));
    EXPECT_FALSE(Detect<COziTrackLoader>("OziExplorer Waypoint File Version 1.1\r\n"));
    EXPECT_FALSE(Detect<COziTrackLoader>("\xEF\xBB\xBFOziExplorer Track Point File Version 2.1\r\n"));
    EXPECT_TRUE(ErrorLog().IsLogEmpty());
}

TEST_F(OziTrack, NewSegmentFlagSplitsTheTrack) {
    const CTrackText file({"55.1,37.1,0,0", "55.2,37.2,0,0", "55.3,37.3,0,0", "-33.5,-70.25,1,0", "-33.6,-70.5,0,0"});
    ASSERT_TRUE(Load(file.Text()));
    const auto regions = FileOrder(map);
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(map.rgns[KIND_POLYLINE].Count(), 2u);
    EXPECT_TRUE(map.noHeader);
    EXPECT_EQ(map.headerEnd, file.Offset(7));
    EXPECT_EQ(map.files[0]->path, "/gps/walk.plt");

    const struct {
        uint32_t line;
        size_t offset;
        size_t endOffset;
        std::vector<point_t> points;
    } expected[] = {
        {7, file.Offset(7), file.Offset(10), {{37.1f, 55.1f}, {37.2f, 55.2f}, {37.3f, 55.3f}}},
        {10, file.Offset(10), file.Text().size(), {{-70.25f, -33.5f}, {-70.5f, -33.6f}}},
    };
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const CRgn& rgn = *regions[i];
        ExpectAttached(map, rgn);
        EXPECT_EQ(rgn.kind, KIND_POLYLINE);
        EXPECT_EQ(rgn.typeCode, 0);
        EXPECT_EQ(rgn.type, UnknownTypeDesc());
        EXPECT_EQ(rgn.label, "/gps/walk.plt");
        EXPECT_EQ(rgn.ordinal, i);
        EXPECT_EQ(rgn.line, expected[i].line);
        EXPECT_EQ(rgn.fileOffset, expected[i].offset);
        EXPECT_EQ(rgn.endOffset, expected[i].endOffset);
        ASSERT_EQ(rgn.Elements().size(), 1u);
        EXPECT_EQ(rgn.Elements()[0].level, 0u);
        EXPECT_EQ(rgn.Elements()[0].line, expected[i].line);
        EXPECT_EQ(rgn.Elements()[0].offset, expected[i].offset);
        EXPECT_EQ(rgn.Elements()[0].points, expected[i].points);
    }
    EXPECT_TRUE(ErrorLog().IsLogEmpty()) << ErrorLog().Text();
}

TEST_F(OziTrack, FlagOnTheFirstPointMakesNoEmptySegment) {
    const CTrackText file({"55.1,37.1,1,0", "55.2,37.2,0,0"});
    ASSERT_TRUE(Load(file.Text()));
    const auto regions = FileOrder(map);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0]->ordinal, 0u);
    EXPECT_EQ(regions[0]->line, 7u);
    EXPECT_EQ(regions[0]->fileOffset, file.Offset(7));
    EXPECT_EQ(regions[0]->Elements()[0].points.size(), 2u);
}

TEST_F(OziTrack, BadPointLinesAreReportedAndSkipped) {
    // Line 9 has no digit left on its line and, its third field not being "0", still
    // starts the segment that line 10 goes on. An empty third field starts one too.
    const CTrackText file({"55.1,37.1,0", "55.2,37.2", "north,east,x", "55.3,37.3,0", "55.4,37.4,", "55.5,37.5,0"});
    ASSERT_TRUE(Load(file.Text()));
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              WarningAt(file.Offset(8), "Unexpected format of trackpoint."),
                              WarningAt(file.Offset(9), "Unexpected format of trckpoint data."),
                          }));
    const auto regions = FileOrder(map);
    ASSERT_EQ(regions.size(), 3u);
    EXPECT_EQ(regions[0]->Elements()[0].points, (std::vector<point_t>{{37.1f, 55.1f}}));
    EXPECT_EQ(regions[0]->endOffset, file.Offset(9));
    EXPECT_EQ(regions[1]->line, 9u);
    EXPECT_EQ(regions[1]->fileOffset, file.Offset(9));
    EXPECT_EQ(regions[1]->Elements()[0].points, (std::vector<point_t>{{37.3f, 55.3f}}));
    EXPECT_EQ(regions[2]->line, 11u);
    EXPECT_EQ(regions[2]->Elements()[0].points, (std::vector<point_t>{{37.4f, 55.4f}, {37.5f, 55.5f}}));
}

TEST_F(OziTrack, NumbersAreSoughtAcrossFields) {
    // Field 1 without a digit takes its number from the fields after it.
    const CTrackText file({"none,37.5,0"});
    ASSERT_TRUE(Load(file.Text()));
    ASSERT_EQ(FileOrder(map).size(), 1u);
    EXPECT_EQ(FileOrder(map)[0]->Elements()[0].points, (std::vector<point_t>{{37.5f, 37.5f}}));
}

TEST_F(OziTrack, LastLineWithoutLineEndNeedsItsThirdField) {
    // A comma as the very last byte leaves no third field.
    std::string text = CTrackText({"55.1,37.1,0"}).Text();
    const size_t last = text.size();
    text += "55.2,37.2,";
    ASSERT_TRUE(Load(text));
    EXPECT_EQ(LogLines(), std::vector<std::string>{WarningAt(last, "Unexpected format of trackpoint.")});
    ASSERT_EQ(FileOrder(map).size(), 1u);
    EXPECT_EQ(FileOrder(map)[0]->endOffset, text.size());
}

TEST_F(OziTrack, DatumLineDecidesTheConversion) {
    point_t pulkovo{37.5f, 55.5f};
    ConvertDatum(EDatum::Pulkovo1942, pulkovo, 0);
    const struct {
        std::string datum;
        std::vector<std::string> log;
        point_t point;
    } cases[] = {
        {"WGS 84", {}, {37.5f, 55.5f}},
        {"wgs 84,WGS 84", {}, {37.5f, 55.5f}},
        {"Pulkovo 1942 (1)", {"Performing datum conversion to WGS84..."}, pulkovo},
        {"European 1950",
         {"WARNING: Some unsupported datum is used. No datum conversion performed."},
         {37.5f, 55.5f}},
        {"WGS 8", {"WARNING: Some unsupported datum is used. No datum conversion performed."}, {37.5f, 55.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.datum);
        ErrorLog().ClearLog();
        map.Reset();
        ASSERT_TRUE(Load(CTrackText({"55.5,37.5,0"}, c.datum).Text()));
        EXPECT_EQ(LogLines(), c.log);
        ASSERT_EQ(FileOrder(map).size(), 1u);
        EXPECT_EQ(FileOrder(map)[0]->Elements()[0].points[0], c.point);
    }
}

TEST_F(OziTrack, LineEndsOfEitherKindCountLines) {
    // LF only: the same lines and offsets as with CR LF.
    const CTrackText lf({"55.1,37.1,0", "55.2,37.2,1"}, "WGS 84", "\n");
    ASSERT_TRUE(Load(lf.Text()));
    ASSERT_EQ(FileOrder(map).size(), 2u);
    EXPECT_EQ(FileOrder(map)[1]->line, 8u);
    EXPECT_EQ(FileOrder(map)[1]->fileOffset, lf.Offset(8));
    EXPECT_TRUE(ErrorLog().IsLogEmpty());
}

TEST_F(OziTrack, CarriageReturnsAloneNeverEndALine) {
    const CTrackText cr({"55.1,37.1,0", "55.2,37.2,0"}, "WGS 84", "\r");
    ASSERT_TRUE(Load(cr.Text()));
    EXPECT_TRUE(FileOrder(map).empty());
    EXPECT_EQ(LogLines(),
              std::vector<std::string>{"WARNING: Some unsupported datum is used. No datum conversion performed."});
    EXPECT_EQ(map.files.size(), 1u);
    EXPECT_TRUE(map.noHeader);
}

TEST_F(OziTrack, EveryPrefixOfAFileLoadsThePointsItHolds) {
    const CTrackText file({"55.1,37.1,1,0", "-55.2,-37.2,0", "55.3,37.3,1"});
    size_t previous = 0;
    for (size_t size = 0; size <= file.Text().size(); ++size) {
        SCOPED_TRACE(size);
        map.Reset();
        ASSERT_TRUE(Load(file.Text().substr(0, size)));
        size_t points = 0;
        for (const CRgn* rgn : FileOrder(map)) points += rgn->Elements()[0].points.size();
        EXPECT_GE(points, previous);
        previous = points;
    }
    EXPECT_EQ(previous, 3u);
}

TEST_F(OziTrack, ByteOrderMarkFailsTheLoad) {
    EXPECT_FALSE(Load("\xEF\xBB" "OziExplorer Track Point File Version 2.1\r\n"));
    EXPECT_EQ(LogLines(), std::vector<std::string>{"ERROR: Input file is in UTF-8."});
}

TEST_F(OziTrack, StopRequestKeepsWhatWasRead) {
    StopRequestFlag() = true;
    ASSERT_TRUE(Load(CTrackText({"55.1,37.1,0"}).Text()));
    EXPECT_TRUE(FileOrder(map).empty());
    EXPECT_EQ(map.files.size(), 1u);
}

TEST_F(OziTrack, CompilerChecksDoNotApplyToTracks) {
    // A track's label is its path (not 6-bit text) and a GPS track easily has more than
    // 255 points; neither is ever compiled, so the checks stay quiet.
    std::vector<std::string> points;
    for (int i = 0; i < 300; ++i) points.push_back("55." + std::to_string(1000 + i) + ",37.5,0,0");
    ASSERT_TRUE(Load(CTrackText(points).Text()));
    ASSERT_TRUE(RunMapChecks(map));
    EXPECT_EQ(LogLines(), std::vector<std::string>{});
    EXPECT_EQ(map.rgns[KIND_POLYLINE].First()->Elements()[0].points.size(), 300u);
}
