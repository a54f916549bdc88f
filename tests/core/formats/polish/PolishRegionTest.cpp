#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "PolishTestSupport.h"
#include "model/TypeCatalogue.h"

namespace {

// Offset of the first byte of needle in text; fails the test when absent.
uint32_t OffsetOf(const std::string& text, const std::string& needle) {
    const size_t at = text.find(needle);
    EXPECT_NE(at, std::string::npos) << needle;
    return static_cast<uint32_t>(at);
}


TEST_F(CPolishTest, RegionFieldsFromItsSection) {
    const std::string text = kHeader4 +
                             "; first comment\n"
                             "\n"
                             "; second comment\n"
                             "[RGN40]\n"
                             "Type=0x2\n"
                             "; dropped inside\n"
                             "Label=Main  Street\n"
                             "DirIndicator=1\n"
                             "Data0=(52.5,13.25),(52.75,13.5)\n"
                             "Data1=(52.5,13.25),(53,14)\n"
                             "[END-RGN40]\n"
                             "; dropped after the last section\n";
    CMap map;
    ASSERT_TRUE(Read(text, map));
    EXPECT_TRUE(ErrorLog().IsLogEmpty()) << ErrorLog().Text();
    ASSERT_EQ(map.rgns[2].Count(), 1u);
    const CRgn& rgn = *map.rgns[2].First();
    EXPECT_EQ(map.firstInFile, &rgn);
    EXPECT_EQ(map.lastInFile, &rgn);
    EXPECT_EQ(rgn.kind, 2u);
    EXPECT_EQ(rgn.typeCode, 2u);
    EXPECT_EQ(rgn.type, FindTypeDesc(2, 2));
    EXPECT_EQ(rgn.label, "Main  Street");
    EXPECT_EQ(rgn.comment, "; first comment\n\n; second comment\n");
    EXPECT_EQ(rgn.fileOffset, OffsetOf(text, "; first comment"));
    EXPECT_EQ(rgn.line, 15u);
    EXPECT_EQ(rgn.ordinal, 0u);
    EXPECT_EQ(rgn.endOffset, OffsetOf(text, "; dropped after"));
    EXPECT_EQ(rgn.flags, static_cast<uint32_t>(RGN_DIR_INDICATOR | RGN_HAS_DIR_INDICATOR));
    ASSERT_EQ(rgn.Elements().size(), 2u);
    EXPECT_EQ(rgn.Elements()[0].points, (std::vector<point_t>{{13.25f, 52.5f}, {13.5f, 52.75f}}));
    EXPECT_EQ(rgn.Elements()[0].level, 0u);
    EXPECT_EQ(rgn.Elements()[0].line, 20u);
    EXPECT_EQ(rgn.Elements()[0].offset, OffsetOf(text, "Data0"));
    EXPECT_EQ(rgn.Elements()[1].level, 1u);
    EXPECT_EQ(rgn.Elements()[1].line, 21u);
    EXPECT_EQ(rgn.Elements()[1].Bounds(), (rect_t{13.25, 52.5, 14, 53})) << "two points give their own bounds";
    EXPECT_EQ(map.precision, 2u);
}

TEST_F(CPolishTest, RegionWithoutCommentStartsAtItsSectionAndCountsOrdinals) {
    const std::string text = "; before the header: dropped\n" + kHeader4 + "[RGN10]\r\nType=0x2f\r\n[END]\r\n" +
                             "[RGN80]\r\nType=0x4b\r\nOrigin0=(1,2)\r\n[END]\r\n";
    CMap map;
    ASSERT_TRUE(Read(text, map));
    const CRgn* poi = map.rgns[0].First();
    const CRgn* polygon = map.rgns[3].First();
    ASSERT_NE(poi, nullptr);
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(poi->comment, "");
    EXPECT_EQ(poi->fileOffset, OffsetOf(text, "[RGN10]"));
    EXPECT_EQ(poi->ordinal, 0u);
    EXPECT_EQ(polygon->ordinal, 1u);
    EXPECT_EQ(poi->nextInFile, polygon);
    // CR LF lines count once.
    EXPECT_EQ(poi->line, 13u);
    EXPECT_EQ(polygon->line, 16u);
    ASSERT_EQ(polygon->Origins().size(), 1u);
    EXPECT_EQ(polygon->Origins()[0].point, (point_t{2, 1}));
    EXPECT_EQ(polygon->Origins()[0].line, 18u);
    EXPECT_EQ(polygon->Origins()[0].offset, OffsetOf(text, "Origin0"));
    // 0x4b is not in the catalogue.
    EXPECT_EQ(polygon->type, UnknownTypeDesc());
    EXPECT_EQ(polygon->typeCode, 0x4bu);
    EXPECT_EQ(LogLines(), std::vector<std::string>{WarningAt(OffsetOf(text, "Type=0x4b"), "Unknown type 0x4b, RGN80.")});
}

struct STypeCase {
    const char* value;
    uint16_t kind;
    uint16_t code;
    bool known;
};

class PolishType : public CPolishTest, public ::testing::WithParamInterface<STypeCase> {};

TEST_P(PolishType, HexAfterEitherXAndBlanksAllowed) {
    static const char* const kSections[] = {"[RGN10]", "[RGN20]", "[RGN40]", "[RGN80]"};
    const STypeCase& c = GetParam();
    CMap map;
    ASSERT_TRUE(Read(kHeader4 + kSections[c.kind] + "\nType=" + c.value + "\n[END]\n", map));
    const CRgn* rgn = map.rgns[c.kind].First();
    ASSERT_NE(rgn, nullptr);
    EXPECT_EQ(rgn->typeCode, c.code);
    EXPECT_EQ(rgn->type, c.known ? FindTypeDesc(c.code, c.kind) : UnknownTypeDesc());
    EXPECT_NE(rgn->type, nullptr);
    EXPECT_EQ(ErrorLog().IsLogEmpty(), c.known) << ErrorLog().Text();
}

INSTANTIATE_TEST_SUITE_P(Cases, PolishType,
                         ::testing::Values(STypeCase{"0x2f", 0, 0x2f, true}, STypeCase{"47", 0, 0x2f, true},
                                           STypeCase{"0x2F", 0, 0x2f, true}, STypeCase{"0X2f", 0, 0x2f, true},
                                           STypeCase{"0x10f00", 0, 0x0f00, false}, STypeCase{" 0x1", 1, 1, true},
                                           STypeCase{"0x4b", 3, 0x4b, false}, STypeCase{" 0x2f ", 0, 0x2f, true},
                                           STypeCase{"0x100000006", 2, 6, false}),
                         [](const ::testing::TestParamInfo<STypeCase>& info) {
                             // The value as written, blanks spelt out.
                             std::string name;
                             for (const char* c = info.param.value; *c != '\0'; ++c) name += *c == ' ' ? "Blank" : std::string(1, *c);
                             return name + "Kind" + std::to_string(info.param.kind);
                         });

TEST_F(CPolishTest, RegionKeysLastLabelWinsAndUnknownKeysAreReported) {
    const std::string text = kHeader4 +
                             "[RGN20]\n"
                             "Label=first\n"
                             "label=\n"
                             "DirIndicator=0\n"
                             "EndLevel=3\n"
                             "Nonsense\r\n"
                             "[END]\n"
                             "[RGN20]\n"
                             "Label=a\n"
                             "LABEL=second\n"
                             "DirIndicator=1\n"
                             "DirIndicator=0\n"
                             "[END]\n";
    CMap map;
    ASSERT_TRUE(Read(text, map));
    const CRgn* a = map.rgns[1].First();
    ASSERT_NE(a, nullptr);
    const CRgn* b = a->nextInKind;
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->label, "");
    EXPECT_EQ(a->flags, static_cast<uint32_t>(RGN_HAS_DIR_INDICATOR));
    EXPECT_EQ(a->type, UnknownTypeDesc());
    EXPECT_EQ(a->typeCode, 0u);
    EXPECT_EQ(b->label, "second");
    // Flag 1 is never cleared by a later line.
    EXPECT_EQ(b->flags, static_cast<uint32_t>(RGN_DIR_INDICATOR | RGN_HAS_DIR_INDICATOR));
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              WarningAt(OffsetOf(text, "Nonsense"), "Unknown key name Nonsense. It will be kept unchanged."),
                          }));
}

TEST_F(CPolishTest, DataAndOriginLevelsAgainstTheLevelCount) {
    const std::string text = kHeader4 +
                             "[RGN10]\n"
                             "Data2=(1,2)\n"
                             "Data3=(1,2)\n"
                             "Data4=(1,2)\n"
                             "DataX=(1,2)\n"
                             "Origin1=(3,4) trailing text\n"
                             "Origin3=(1,2)\n"
                             "Origin9=(1,2)\n"
                             "Data0=\n"
                             "Data0=1,2\n"
                             "[END]\n";
    CMap map;
    ASSERT_TRUE(Read(text, map));
    const CRgn& rgn = *map.rgns[0].First();
    ASSERT_EQ(rgn.Elements().size(), 3u);
    EXPECT_EQ(rgn.Elements()[0].level, 2u);
    EXPECT_EQ(rgn.Elements()[0].points.size(), 1u);
    // An empty value or one without '(' gives an element without points, silently.
    EXPECT_TRUE(rgn.Elements()[1].points.empty());
    EXPECT_TRUE(rgn.Elements()[2].points.empty());
    ASSERT_EQ(rgn.Origins().size(), 1u);
    EXPECT_EQ(rgn.Origins()[0].point, (point_t{4, 3}));
    EXPECT_EQ(rgn.Origins()[0].level, 1u);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              WarningAt(OffsetOf(text, "Data3"), "Level3 should be empty. The element will be ignored."),
                              WarningAt(OffsetOf(text, "Data4"), "Incorrect level: Data4. The element will be ignored."),
                              WarningAt(OffsetOf(text, "DataX"), "Incorrect level: DataX. The element will be ignored."),
                              WarningAt(OffsetOf(text, "Origin3"), "Level3 should be empty. The point will be ignored."),
                              WarningAt(OffsetOf(text, "Origin9"), "Incorrect level: Origin9. The point will be ignored."),
                          }));
}

TEST_F(CPolishTest, WithoutLevelsEveryElementIsIncorrect) {
    const std::string text = "[IMG ID]\n[END]\n[RGN40]\nData0=(1,2),(3,4)\n[END]\n";
    CMap map;
    ASSERT_TRUE(Read(text, map));
    EXPECT_TRUE(LogHas(WarningAt(OffsetOf(text, "Data0"), "Incorrect level: Data0. The element will be ignored.")));
    // Left with nothing, the region goes as it ends.
    EXPECT_EQ(map.RegionCount(), 0u);
    EXPECT_TRUE(LogHas(WarningAt(OffsetOf(text, "[RGN40]"), "Region does not contain any point. The region will be ignored.")));
}

struct SPointCase {
    const char* name;
    std::string value;             // after "Data0="
    std::vector<point_t> points;   // kept
    std::string warning;           // empty: none
    size_t bracket;                // index in value of the '(' the warning names
};

class PolishPoints : public CPolishTest, public ::testing::WithParamInterface<SPointCase> {};

TEST_P(PolishPoints, FirstBadPointEndsTheListWithAWarningAtItsBracket) {
    const SPointCase& c = GetParam();
    const std::string prefix = kHeader4 + "[RGN40]\nData0=";
    CMap map;
    ASSERT_TRUE(Read(prefix + c.value + "\n[END]\n", map));
    ASSERT_EQ(map.rgns[2].First()->Elements().size(), 1u);
    EXPECT_EQ(map.rgns[2].First()->Elements()[0].points, c.points);
    if (c.warning.empty())
        EXPECT_TRUE(ErrorLog().IsLogEmpty()) << ErrorLog().Text();
    else
        EXPECT_EQ(LogLines(), std::vector<std::string>{WarningAt(static_cast<uint32_t>(prefix.size() + c.bracket), c.warning)});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PolishPoints,
    ::testing::Values(
        SPointCase{"Good", "(10.5,20.25),(-1,-2)", {{20.25f, 10.5f}, {-2, -1}}, "", 0},
        SPointCase{"BadCommaStopsTheRest",
                   "(10.5,20.25),(1;2),(3,4)",
                   {{20.25f, 10.5f}},
                   "Comma between latitude and longitude is expected. The point will be ignored.",
                   13},
        SPointCase{"NoLatitudeAtLineEnd", "(abc", {}, "Latitude value is expected. The point will be ignored.", 0},
        SPointCase{"LettersBeforeANumberAreSkipped", "(x5,+6)", {{6, 5}}, "", 0},
        SPointCase{"NoLongitude", "(1,2),(3,)", {{2, 1}}, "Longitude value is expected. The point will be ignored.", 6},
        SPointCase{"NoClosingBracket", "(1,2", {}, "Closing bracket for point is expected. The point will be ignored.", 0},
        SPointCase{"LatitudeAbove90", "(91,10)", {}, "Invalid latitude value: 91.00000. The point will be ignored.", 0},
        SPointCase{"LongitudeAbove180",
                   "(1,2),(10,181)",
                   {{2, 1}},
                   "Invalid longitude value: 181.00000. The point will be ignored.",
                   6},
        SPointCase{"LongitudeCheckedFirst",
                   "(-91,-180.5)",
                   {},
                   "Invalid longitude value: -180.50000. The point will be ignored.",
                   0},
        SPointCase{"BoundsAreValid", "(90,180),(-90,-180)", {{180, 90}, {-180, -90}}, "", 0},
        SPointCase{"NoCommaAfterPointEndsSilently", "(1,2)(3,4)", {{2, 1}}, "", 0},
        SPointCase{"TextAfterLastPointIgnored", "(1,2) ; note", {{2, 1}}, "", 0},
        SPointCase{"FractionOnly", "(.5,-.25)", {{-0.25f, 0.5f}}, "", 0},
        SPointCase{"MinusOnlyFirst", "(1-2,3)", {}, "Comma between latitude and longitude is expected. The point will be ignored.", 0},
        SPointCase{"LoneMinusHasNoDigit", "(-,3)", {}, "Latitude value is expected. The point will be ignored.", 0}),
    [](const ::testing::TestParamInfo<SPointCase>& info) { return std::string(info.param.name); });

// The number is read exactly: the nearest double to its decimal text.
// The correctly rounded double, as the C library reads the text.
double ReferenceNumber(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

TEST_F(CPolishTest, NumbersFollowTheFormatsDoubleArithmeticAndRaisePrecision) {
    const std::string cases[] = {
        "-52.123456", "0.1", "179.99999", "12.3456789", "1.00000000000000000000000000000000009",
        "123456789012345678901234", "98765432109876.5", ".000000000000000000000000000000000000000001",
        "0.333333333333333333333333333333", "-0.0000049999",
    };
    uint32_t most = 0;
    for (const std::string& text : cases) {
        CPolishNumberParser parser("");
        double value = 0;
        bool hasDigit = false;
        const char* end = parser.ParseNumber(text.data(), text.data() + text.size(), value, hasDigit);
        EXPECT_TRUE(hasDigit) << text;
        EXPECT_EQ(end, text.data() + text.size()) << text;
        EXPECT_EQ(value, ReferenceNumber(text)) << text;
        const size_t point = text.find('.');
        const uint32_t digits = point == std::string::npos ? 0 : static_cast<uint32_t>(text.size() - point - 1);
        EXPECT_EQ(parser.Precision(), digits) << text;
        most = std::max(most, digits);
    }
    // One parser keeps the largest count it has seen.
    CPolishNumberParser parser("");
    double value = 0;
    bool hasDigit = false;
    for (const std::string& text : cases) parser.ParseNumber(text.data(), text.data() + text.size(), value, hasDigit);
    EXPECT_EQ(parser.Precision(), most);
}

// Numbers of every length around where the integer of the digits stops being exact
// (2^53, 19 digits, 22 decimals): the same double, sign of zero included, as strtod.
TEST_F(CPolishTest, NumbersOfAnyLengthReadAsTheCLibraryReadsThem) {
    std::mt19937_64 random(23);
    const std::string edges[] = {"9007199254740992", "9007199254740993", "900719925474099.3", "0.9007199254740993",
                                 "1234567890123456789", "12345678901234567890", "-0", "-0.000", "0.0000000000000000000001",
                                 "0.00000000000000000000001", "1.", "-.5"};
    std::vector<std::string> texts(std::begin(edges), std::end(edges));
    for (int i = 0; i < 20000; ++i) {
        const int length = 1 + static_cast<int>(random() % 24);
        std::string digits;
        for (int d = 0; d < length; ++d) digits.push_back(static_cast<char>('0' + random() % 10));
        const size_t point = random() % (digits.size() + 1);
        std::string text = (random() % 2 ? "-" : "") + digits.substr(0, point) + "." + digits.substr(point);
        if (random() % 8 == 0) text.erase(text.find('.'), 1);
        texts.push_back(text);
    }
    // Read alone and followed by the rest of a point, which the digits must stop at.
    const std::string tails[] = {"", ",13.123456)", ")", " ,1", "x12345678"};
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::string& text = texts[i];
        const std::string line = text + tails[i % std::size(tails)];
        CPolishNumberParser parser("");
        double value = 1;
        bool hasDigit = false;
        const char* const end = parser.ParseNumber(line.data(), line.data() + line.size(), value, hasDigit);
        ASSERT_EQ(end, line.data() + text.size()) << line;
        const double reference = ReferenceNumber(text);
        ASSERT_TRUE(hasDigit) << text;
        ASSERT_EQ(value, reference) << text;
        ASSERT_EQ(std::signbit(value), std::signbit(reference)) << text;
    }
}

// Points read a word of digits at a time where the text allows: coordinates of every
// length of whole and fraction around the eight bytes a word holds, each followed by
// what may follow it in a list (another point, a line's end close by, a blank, a bad
// character), give strtod's doubles, the same end and the same precision as the text.
TEST_F(CPolishTest, PointsReadAsTheCLibraryReadsTheirNumbers) {
    std::mt19937_64 random(2027);
    const auto digits = [&](int count) {
        std::string text;
        for (int d = 0; d < count; ++d) text.push_back(static_cast<char>('0' + random() % 10));
        return text;
    };
    // Whole parts up to nine digits (zeros lead the long ones, to stay on the globe),
    // fractions up to ten, and the shapes with no digit on one side of the point.
    const auto number = [&](int wholeDigits, int fractionDigits) {
        std::string whole = wholeDigits <= 2 ? digits(wholeDigits) : std::string(static_cast<size_t>(wholeDigits - 1), '0') + digits(1);
        std::string text = (random() % 3 == 0 ? "-" : "") + whole;
        if (fractionDigits >= 0) text += "." + digits(fractionDigits);
        return text;
    };
    const std::string tails[] = {"", ",(1.5,2.5)", "  ", ",x", ")", "\n[END]\n", ",(52.12345,13.12345),(52.12345,13.1"};
    for (int i = 0; i < 20000; ++i) {
        const int wholes[] = {static_cast<int>(random() % 10), static_cast<int>(random() % 10)};
        const int fractions[] = {static_cast<int>(random() % 12) - 1, static_cast<int>(random() % 12) - 1};
        const std::string latitude = number(wholes[0], fractions[0]);
        const std::string longitude = number(wholes[1], fractions[1]);
        const std::string blank = random() % 8 == 0 ? " " : "";
        const std::string point = "(" + latitude + blank + "," + longitude + blank + ")";
        const std::string text = point + tails[static_cast<size_t>(i) % std::size(tails)];
        // The line's end: the reader hands the parser a line without its break.
        const char* const lineEnd = text.data() + std::min(text.size(), text.find('\n'));
        CPolishNumberParser parser(text.data(), nullptr);
        point_t read;
        const char* next = nullptr;
        const bool readable = latitude.find_first_of("0123456789") != std::string::npos &&
                              longitude.find_first_of("0123456789") != std::string::npos &&
                              std::abs(ReferenceNumber(latitude)) <= 90 && std::abs(ReferenceNumber(longitude)) <= 180;
        ASSERT_EQ(parser.ParsePoint(text.data(), lineEnd, read, next), readable) << text;
        ErrorLog().ClearLog();
        if (!readable) continue;
        ASSERT_EQ(next, text.data() + point.size()) << text;
        ASSERT_EQ(read.y, ReferenceNumber(latitude)) << text;
        ASSERT_EQ(read.x, ReferenceNumber(longitude)) << text;
        ASSERT_EQ(std::signbit(read.y), std::signbit(ReferenceNumber(latitude))) << text;
        const auto fraction = [](const std::string& t) {
            const size_t at = t.find('.');
            return at == std::string::npos ? 0u : static_cast<uint32_t>(t.size() - at - 1);
        };
        ASSERT_EQ(parser.Precision(), std::max(fraction(latitude), fraction(longitude))) << text;
    }
}

TEST_F(CPolishTest, MapPrecisionIsTheLargestFractionSeen) {
    CMap map;
    ASSERT_TRUE(Read(kHeader4 + "[RGN10]\nData0=(1.123456,2.5)\nOrigin0=(1.1234567,2)\n[END]\n", map));
    EXPECT_EQ(map.precision, 7u);
}

TEST_F(CPolishTest, PointStorageIsReservedFromTheRunningEstimate) {
    std::string data = "Data0=";
    for (int i = 0; i < 100; ++i) data += std::string(i ? "," : "") + "(52.12345,13.12345)";
    CMap map;
    ASSERT_TRUE(Read(kHeader4 + "[RGN40]\n" + data + "\n" + data + "\n[END]\n", map));
    const auto& elements = map.rgns[2].First()->Elements();
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[1].points.size(), 100u);
    // The first line taught the estimate, so the second needs exactly its reservation.
    EXPECT_EQ(elements[1].points.capacity(), 100u);
}

}  // namespace
