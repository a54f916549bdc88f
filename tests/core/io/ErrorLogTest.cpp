#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/support/LogLines.h"
#include "io/CErrorLog.h"

namespace {

std::vector<std::string> Lines(const std::string& text) { return SplitLogLines(text); }

// Distinct format strings: the repeat table is keyed by the format's text.
std::vector<std::string> DistinctFormats(int n) {
    std::vector<std::string> formats;
    for (int i = 0; i < n; ++i) formats.push_back("warning number " + std::to_string(i) + " %d");
    return formats;
}

}  // namespace

TEST(ErrorLog, JoinsLinesWithCrLfAndPrefixesWarnings) {
    CErrorLog log;
    EXPECT_TRUE(log.IsLogEmpty());
    log.Message("Loading map from file '%s'...", "a.txt");
    log.Warning("Unknown file type.");
    log.WarningAt(4294967295u, "Bad %s", "thing");
    EXPECT_EQ(log.Text(),
              "Loading map from file 'a.txt'...\r\nWARNING: Unknown file type.\r\n"
              "WARNING (offset 4294967295): Bad thing");
    EXPECT_EQ(log.GetWarningCount(), 2u);
    log.ClearLog();
    EXPECT_TRUE(log.IsLogEmpty());
    EXPECT_EQ(log.GetWarningCount(), 0u);
}

TEST(ErrorLog, ElevenIdenticalFormatsGiveTen) {
    CErrorLog log;
    for (int i = 0; i < 11; ++i) log.WarningAt(static_cast<uint32_t>(i), "Same %d", i);
    EXPECT_EQ(Lines(log.Text()).size(), 10u);
    EXPECT_EQ(log.GetWarningCount(), 10u);
}

TEST(ErrorLog, RepeatsAreCountedPerFormatNotPerText) {
    CErrorLog log;
    // Both format to "x 1" but are different format strings.
    for (int i = 0; i < 10; ++i) log.Warning("x %d", 1);
    for (int i = 0; i < 10; ++i) log.Warning("x %s", "1");
    EXPECT_EQ(log.GetWarningCount(), 20u);
    EXPECT_EQ(Lines(log.Text()).size(), 20u);
}

TEST(ErrorLog, TwoHundredDistinctWarningsEndWithTheErrorLine) {
    CErrorLog log;
    const auto formats = DistinctFormats(201);
    for (int i = 0; i < 200; ++i) log.Warning(formats[i].c_str(), i);  // NOLINT: formats are ours
    auto lines = Lines(log.Text());
    ASSERT_EQ(lines.size(), 200u);
    EXPECT_EQ(lines[198], "WARNING: warning number 198 198");
    EXPECT_EQ(lines[199], "ERROR: Too much warnings.");
    log.Warning(formats[200].c_str(), 200);
    EXPECT_EQ(Lines(log.Text()).size(), 200u);
    EXPECT_EQ(log.GetWarningCount(), 201u);
    log.Message("%d warning(s).", static_cast<int>(log.GetWarningCount()));
    lines = Lines(log.Text());
    ASSERT_EQ(lines.size(), 201u);
    EXPECT_EQ(lines.back(), "201 warning(s).");
}

TEST(ErrorLog, CutsLinesAt255Characters) {
    CErrorLog log;
    const std::string longText(400, 'a');
    log.WarningAt(12, "%s", longText.c_str());
    log.Message("%s", longText.c_str());
    const auto lines = Lines(log.Text());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 255u);
    EXPECT_EQ(lines[0].substr(0, 22), "WARNING (offset 12): a");
    EXPECT_EQ(lines[1].size(), 255u);
}

TEST(ErrorLog, NumbersUseTheCLocale) {
    CErrorLog log;
    log.Message("Load time %.2f s.", 1.5);
    EXPECT_EQ(log.Text(), "Load time 1.50 s.");
}

TEST(ErrorLog, RemembersTheFileEachLineCameFrom) {
    CErrorLog log;
    log.Message("Loading map from file '%s'...", "/m/map.txt");
    log.PushSourceFile("/m/map.txt");
    log.WarningAt(10, "in map %d", 1);
    log.PushSourceFile("/m/track.plt");
    log.WarningAt(20, "in track %d", 2);
    log.PopSourceFile();
    log.WarningAt(30, "in map again %d", 3);
    log.PopSourceFile();
    EXPECT_EQ(log.SourceFileOfLine(0), "");
    EXPECT_EQ(log.SourceFileOfLine(1), "/m/map.txt");
    EXPECT_EQ(log.SourceFileOfLine(2), "/m/track.plt");
    EXPECT_EQ(log.SourceFileOfLine(3), "/m/map.txt");
}
