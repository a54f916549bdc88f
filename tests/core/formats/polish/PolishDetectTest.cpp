#include <string>

#include "PolishTestSupport.h"

namespace {

// Filler lines so that the line after them has the given 1-based number.
std::string LinesBefore(int lineNumber, const char* eol = "\n") {
    std::string text;
    for (int i = 1; i < lineNumber; ++i) text += std::string("; filler") + eol;
    return text;
}

struct SDetectCase {
    const char* name;
    std::string text;
    bool expected;
};

class PolishDetect : public CPolishTest, public ::testing::WithParamInterface<SDetectCase> {};

TEST_P(PolishDetect, RecognisesAHeaderClosedByTheNextBracketLine) {
    EXPECT_EQ(Detect(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PolishDetect,
    ::testing::Values(
        SDetectCase{"Minimal", "[IMG ID]\n[END-IMG ID]\n", true},
        SDetectCase{"KeysBetween", "; c\n[IMG ID]\nName=x\nLevels=2\n[END]\n", true},
        SDetectCase{"LowerCase", "[img id]\r\nname=x\r\n[end-img id]\r\n", true},
        SDetectCase{"EndWithoutLineBreak", "[IMG ID]\n[END", true},
        SDetectCase{"EndTooShort", "[IMG ID]\n[EN", false},
        SDetectCase{"RegionBeforeEnd", "[IMG ID]\n[RGN10]\n[END]\n", false},
        SDetectCase{"HeaderNotFirstBracket", "[RGN10]\n[END]\n[IMG ID]\n[END]\n", true},
        SDetectCase{"NoHeader", "[RGN10]\n[END]\n", false},
        SDetectCase{"ShortHeaderName", "[IMG I\n[END]\n", false},
        SDetectCase{"Utf8Mark", "\xEF\xBB\xBF[IMG ID]\n[END]\n", false},
        SDetectCase{"Utf16Mark", "\xFF\xFE[IMG ID]\n[END]\n", false},
        SDetectCase{"EndOnLine1001", LinesBefore(900) + "[IMG ID]\n" + LinesBefore(1001 - 900) + "[END-IMG ID]\n",
                    true},
        SDetectCase{"EndOnLine1002", LinesBefore(900) + "[IMG ID]\n" + LinesBefore(1002 - 900) + "[END-IMG ID]\n",
                    false},
        SDetectCase{"CrLfCountsOneLine",
                    LinesBefore(900, "\r\n") + "[IMG ID]\r\n" + LinesBefore(1001 - 900, "\r\n") + "[END-IMG ID]\r\n",
                    true},
        SDetectCase{"EndBeyond64KiB", "[IMG ID]\n" + std::string(65536, 'x') + "\n[END]\n", false}),
    [](const ::testing::TestParamInfo<SDetectCase>& info) { return std::string(info.param.name); });

TEST_F(CPolishTest, DetectLogsNothingAndStopsOnRequest) {
    const std::string text = "[IMG ID]\n[END]\n";
    EXPECT_TRUE(Detect("\xEF\xBB\xBF" + text) == false);
    EXPECT_TRUE(ErrorLog().IsLogEmpty());
    StopRequestFlag() = true;
    EXPECT_FALSE(Detect(text));
}

}  // namespace
