#include <string>
#include <vector>

#include <algorithm>
#include <string_view>

#include "PolishTestSupport.h"
#include "platform/IStatusSink.h"

namespace {

struct SHeaderCase {
    const char* name;
    std::string keys;  // lines inside [IMG ID]
    std::vector<int32_t> levels;
    std::vector<int32_t> zooms;
    uint32_t rgnLimit;
    std::vector<std::string> log;  // the whole log
};

class PolishHeader : public CPolishTest, public ::testing::WithParamInterface<SHeaderCase> {};

TEST_P(PolishHeader, ReadsKeysAndLogsAtTheKeyLine) {
    const SHeaderCase& c = GetParam();
    // "[IMG ID]\n" is 9 bytes, so the first key line is at offset 9.
    CMap map;
    ASSERT_TRUE(Read("[IMG ID]\n" + c.keys + "[END-IMG ID]\n", map));
    EXPECT_EQ(map.levels, c.levels);
    EXPECT_EQ(map.zooms, c.zooms);
    EXPECT_EQ(map.rgnLimit, c.rgnLimit);
    EXPECT_EQ(LogLines(), c.log);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PolishHeader,
    ::testing::Values(
        SHeaderCase{"LevelsSetsBothArraysToZero", "Levels=3\n", {0, 0, 0}, {0, 0, 0}, 700, {}},
        SHeaderCase{"LevelsAboveTen",
                    "Levels=12\n",
                    std::vector<int32_t>(10, 0),
                    std::vector<int32_t>(10, 0),
                    700,
                    {"WARNING (offset 9): Value of 'Levels' is too large. Reset to 10."}},
        SHeaderCase{"LevelsNegative",
                    "Levels= -1\n",
                    std::vector<int32_t>(10, 0),
                    std::vector<int32_t>(10, 0),
                    700,
                    {"WARNING (offset 9): Value of 'Levels' is too large. Reset to 10."}},
        SHeaderCase{"LevelsAgainLosesEarlierValues", "Levels=2\nLevel0=24\nZoom1=3\nlevels=2\n", {0, 0}, {0, 0}, 700, {}},
        SHeaderCase{"ZoomBeforeLevelsIsDiscarded",
                    "Zoom3=5\nLevels=4\nZoom3=5\n",
                    {0, 0, 0, 0},
                    {0, 0, 0, 5},
                    700,
                    {"WARNING (offset 9): Zoom3 is discarded. Check Levels definition."}},
        SHeaderCase{"ZoomOutOfRange",
                    "Levels=2\nZoom0=-1\nZOOM1=9\n",
                    {0, 0},
                    {0, 7},
                    700,
                    {"WARNING (offset 18): Zoom0 has incorrect value -1. Reset to 0.",
                     "WARNING (offset 27): Zoom1 has incorrect value 9. Reset to 7."}},
        SHeaderCase{"ZoomWithoutDigit",
                    "Levels=2\nZoomX=1\n",
                    {0, 0},
                    {0, 0},
                    700,
                    {"WARNING (offset 18): Zoom40 is discarded. Check Levels definition."}},
        SHeaderCase{"LevelOutOfRangeIsKept",
                    "Levels=3\nLevel2=30\nlevel0=-2\n",
                    {-2, 0, 30},
                    {0, 0, 0},
                    700,
                    {"WARNING (offset 18): Level2 has incorrect value 30.",
                     "WARNING (offset 28): Level0 has incorrect value -2."}},
        SHeaderCase{"LevelBeyondLevels",
                    "Levels=1\nLevel1=20\n",
                    {0},
                    {0},
                    700,
                    {"WARNING (offset 18): Level1 is discarded. Check Levels definition."}},
        SHeaderCase{"RgnLimit1024IsSilent", "RgnLimit=1024\n", {}, {}, 1024, {}},
        SHeaderCase{"RgnLimit1025",
                    "RgnLimit=1025\n",
                    {},
                    {},
                    1024,
                    {"WARNING (offset 9): RgnLimit is too large. Should be < 1024."}},
        SHeaderCase{"RgnLimitNegative",
                    "RgnLimit=-5\n",
                    {},
                    {},
                    1024,
                    {"WARNING (offset 9): RgnLimit is too large. Should be < 1024."}},
        SHeaderCase{"RgnLimitSmall", "rgnlimit=200\n", {}, {}, 200, {}}),
    [](const ::testing::TestParamInfo<SHeaderCase>& info) { return std::string(info.param.name); });

TEST_F(CPolishTest, KeepsOtherHeaderLinesVerbatimWithoutTheirLineEnd) {
    CMap map;
    ASSERT_TRUE(Read("; before\r\n[IMG ID]\r\nName=My  map \r\nLevelFill=3\r\nLevelLimit=2\r\nCodePage=1250\r\n"
                     "; kept comment\r\nLevels=2\r\nPreProcess=F\r\n[END-IMG ID]\r\n",
                     map));
    // Comments inside the header are header lines too; the one before it is the old
    // file's own and is not kept.
    EXPECT_EQ(map.otherHeaderLines, (std::vector<std::string>{"Name=My  map ", "LevelFill=3", "LevelLimit=2",
                                                              "CodePage=1250", "; kept comment", "PreProcess=F"}));
    EXPECT_EQ(map.levels.size(), 2u);
    EXPECT_TRUE(ErrorLog().IsLogEmpty());
}

TEST_F(CPolishTest, HeaderEndIsJustPastTheEndLinesFirstBreak) {
    CMap map;
    const std::string header = "[IMG ID]\r\nLevels=2\r\n[END-IMG ID]\r";
    ASSERT_TRUE(Read(header + "\n[RGN10]\r\n[END]\r\n", map));
    EXPECT_EQ(map.headerEnd, header.size());
}

TEST_F(CPolishTest, OwnFileRecordAndPrecisionDefault) {
    CMap map;
    ASSERT_TRUE(Read(kHeader4 + "[RGN10]\nData0=(1,2)\n[END]\n", map, "/maps/a.txt"));
    ASSERT_EQ(map.files.size(), 1u);
    EXPECT_EQ(map.files[0]->path, "/maps/a.txt");
    EXPECT_FALSE(map.files[0]->attached);
    EXPECT_FALSE(map.files[0]->removed);
    EXPECT_EQ(map.firstInFile->file, map.files[0].get());
    // No coordinate had digits after the point.
    EXPECT_EQ(map.precision, 5u);
}

struct SLoopCase {
    const char* name;
    std::string text;
    std::vector<std::string> log;
};

class PolishLineLoop : public CPolishTest, public ::testing::WithParamInterface<SLoopCase> {};

TEST_P(PolishLineLoop, ReportsSectionProblemsAtTheirLine) {
    CMap map;
    ASSERT_TRUE(Read(GetParam().text, map));
    EXPECT_EQ(LogLines(), GetParam().log);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PolishLineLoop,
    ::testing::Values(
        SLoopCase{"TextBeforeFirstSectionIsSilent", "junk\n[IMG ID]\n[END]\n", {}},
        SLoopCase{"TextAfterEndIsOutOfSection",
                  "[IMG ID]\n[END]\nsome junk here\r\n",
                  {"WARNING (offset 15): Some text is out of section: 'some junk here'."}},
        SLoopCase{"OutOfSectionShowsAtMost31",
                  "[IMG ID]\n[END]\n0123456789012345678901234567890123456789\n",
                  {"WARNING (offset 15): Some text is out of section: '0123456789012345678901234567890'."}},
        // Indented lines are read as the compilers read them.
        SLoopCase{"LeadingBlankOrTabIsRead", "[IMG ID]\n Levels=2\n\tName=x\n[END]\n", {}},
        SLoopCase{"UnmatchedEnd",
                  "[END]\n[IMG ID]\n[END]\n[END-RGN10]\n",
                  {"WARNING (offset 0): [END] has not matching section.",
                   "WARNING (offset 21): [END] has not matching section."}},
        SLoopCase{"HeaderTwice",
                  "[IMG ID]\n[END]\n[img id]\n[END]\n",
                  {"WARNING (offset 15): [IMG ID] section is already defined."}},
        SLoopCase{"SectionWithoutEnd",
                  "[IMG ID]\nLevels=2\n[RGN40]\n[RGN20]\n[END]\n",
                  {"WARNING (offset 18): Section without closing [END].",
                   "WARNING (offset 26): Section without closing [END].",
                   // Bare sections are dropped as they end.
                   "WARNING (offset 18): Region does not contain any point. The region will be ignored.",
                   "WARNING (offset 26): Region does not contain any point. The region will be ignored."}},
        // Sections of the format that the editor keeps without reading them.
        SLoopCase{"KnownSectionsAreKeptSilently",
                  "[IMG ID]\n[END]\n[PLT]\nabc\n[END]\n[Countries]\nCountry1=x\n[END]\n[dictionary]\n[END]\n"
                  "[Restrict]\nNod=1\n[END-Restrict]\n[ZipCodes]\n[END]\n[Background]\n[END]\n",
                  {}},
        SLoopCase{"UnknownSection",
                  "[IMG ID]\n[END]\n[Bogus]\nNod=1\n[END]\n",
                  {"WARNING (offset 15): Unknown section type: '[Bogus]'. The section will be kept unchanged."}},
        SLoopCase{"NotClosedAtEnd",
                  "[IMG ID]\n[END]\n[RGN10]\nType=0x2f",
                  {"WARNING (offset 31): Section is not closed with [END]."}},
        SLoopCase{"NoHeader",
                  "[RGN10]\n[END]\n",
                  {"WARNING (offset 0): [IMG ID] section should be defined first.",
                   "WARNING (offset 0): Region does not contain any point. The region will be ignored.",
                   "WARNING: No [IMG ID] section found."}}),
    [](const ::testing::TestParamInfo<SLoopCase>& info) { return std::string(info.param.name); });

TEST_F(CPolishTest, RegionOpenedByAnotherSectionKeepsEndOffsetZero) {
    CMap map;
    ASSERT_TRUE(Read(kHeader4 + "[RGN40]\nData0=(1,2),(3,4)\n[RGN20]\nData0=(1,2)\n[END]\n", map));
    ASSERT_EQ(map.rgns[2].Count(), 1u);
    ASSERT_EQ(map.rgns[1].Count(), 1u);
    EXPECT_EQ(map.rgns[2].First()->endOffset, 0u);
    EXPECT_EQ(map.rgns[2].First()->Elements().size(), 1u);
    EXPECT_EQ(map.rgns[1].First()->Elements().size(), 1u);
    EXPECT_EQ(map.rgns[1].First()->endOffset, kHeader4.size() + 52);
}

TEST_F(CPolishTest, OtherSectionsAreKeptVerbatimAndOnlyUnknownOnesWarn) {
    CMap map;
    const std::string text = kHeader4 + "[SHP]\nType=0x2f\nData0=(1,2)\n[END]\n; about the table\n[Bogus]\nA=1\n[END-Bogus]\n";
    ASSERT_TRUE(Read(text, map));
    EXPECT_EQ(map.RegionCount(), 0u);
    ASSERT_EQ(map.sections.size(), 2u);
    EXPECT_EQ(map.sections[0].text, "[SHP]\nType=0x2f\nData0=(1,2)\n[END]\n");
    EXPECT_EQ(map.sections[1].text, "; about the table\n[Bogus]\nA=1\n[END-Bogus]\n");
    EXPECT_EQ(LogLines(), std::vector<std::string>{"WARNING (offset " + std::to_string(text.find("[Bogus]")) +
                                                    "): Unknown section type: '[Bogus]'. The section will be kept unchanged."});
}

}  // namespace

namespace {

class CProgressRecorder final : public IStatusSink {
public:
    CProgressRecorder() : m_previous(InstallStatusSink(this)) {}
    ~CProgressRecorder() override { InstallStatusSink(m_previous); }
    void SetStatusText(std::string_view) override {}
    void SetProgress(int percent) override { values.push_back(percent); }
    std::vector<int> values;

private:
    IStatusSink* m_previous;
};

// Stops the load once a given number of progress reports have arrived.
class CStopAfter final : public IStatusSink {
public:
    explicit CStopAfter(size_t reports) : m_reports(reports), m_previous(InstallStatusSink(this)) {}
    ~CStopAfter() override { InstallStatusSink(m_previous); }
    void SetStatusText(std::string_view) override {}
    void SetProgress(int) override {
        if (--m_reports == 0) StopRequestFlag() = true;
    }

private:
    size_t m_reports;
    IStatusSink* m_previous;
};

TEST_F(CPolishTest, ProgressRisesFromZeroToFifty) {
    std::string text = kHeader4;
    for (int i = 0; i < 200; ++i) text += "[RGN10]\nType=0x2f\nData0=(1,2)\n[END]\n";
    CProgressRecorder progress;
    CMap map;
    ASSERT_TRUE(Read(text, map));
    ASSERT_FALSE(progress.values.empty());
    EXPECT_EQ(progress.values.front(), 0);
    EXPECT_EQ(progress.values.back(), 50);
    EXPECT_TRUE(std::is_sorted(progress.values.begin(), progress.values.end()));
    EXPECT_GT(progress.values.size(), 40u);
}

TEST_F(CPolishTest, StopRequestEndsTheReadAfterTheCurrentLineButSucceeds) {
    std::string text = kHeader4;
    for (int i = 0; i < 200; ++i) text += "[RGN10]\nType=0x2f\nData0=(1,2)\n[END]\n";
    // The first report is 0 before any line; the stop comes after some lines.
    const CStopAfter stop(5);
    CMap map;
    EXPECT_TRUE(Read(text, map));
    EXPECT_TRUE(IsStopRequested());
    EXPECT_GT(map.RegionCount(), 0u);
    EXPECT_LT(map.RegionCount(), 200u);
}

}  // namespace
