#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/CMap.h"
#include "model/CRgn.h"
#include "model/CodePage.h"

namespace {

constexpr ELabelCoding kSixBit = ELabelCoding::SixBit;
constexpr ELabelCoding kEightBit = ELabelCoding::EightBit;
constexpr ELabelCoding kUnicode = ELabelCoding::Unicode;

}  // namespace

TEST(CodePage, TheHeaderNamesTheCodingAndTheCodePage) {
    struct Case {
        std::vector<std::string> lines;
        SLabelCoding expected;
        bool unknown;
    };
    const Case cases[] = {
        {{}, {kSixBit, 1252}, false},
        {{"Name=x", "CodePage=1251"}, {kEightBit, 1251}, false},
        {{"codepage=1250"}, {kEightBit, 1250}, false},
        {{"CodePage= 1257 "}, {kEightBit, 1257}, false},
        {{"CodePage=437"}, {kEightBit, 437}, false},
        {{"CodePage=866"}, {kEightBit, 866}, false},
        {{"CodePage=932"}, {kEightBit, 932}, false},
        {{"CodePage=950"}, {kEightBit, 950}, false},
        {{"CodePage=65001"}, {kUnicode, 65001}, false},
        // Declared but unreadable: 8-bit labels read as 1252, with a warning at load.
        {{"CodePage=12345"}, {kEightBit, 1252}, true},
        {{"CodePage=abc"}, {kEightBit, 1252}, true},
        {{"CodePage="}, {kEightBit, 1252}, true},
        {{"CodePage=37"}, {kEightBit, 1252}, true},  // EBCDIC: iconv knows it, labels cannot use it
        {{"CodePage=66001"}, {kEightBit, 1252}, true},
        {{"CodePage=12345678901"}, {kEightBit, 1252}, true},
        {{"CodePageX=1251"}, {kSixBit, 1252}, false},
        // LBLcoding= names the coding; the code page stays the declared one.
        {{"LBLcoding=9"}, {kEightBit, 1252}, false},
        {{"LBLcoding=10"}, {kUnicode, 65001}, false},
        {{"LBLcoding=6", "CodePage=1251"}, {kSixBit, 1251}, false},
        {{"CodePage=1250", "LblCoding=9"}, {kEightBit, 1250}, false},
        {{"LBLcoding=10", "CodePage=1253"}, {kUnicode, 1253}, false},
        {{"LBLcoding=7"}, {kSixBit, 1252}, false},
    };
    for (const Case& c : cases) {
        CMap map;
        map.otherHeaderLines = c.lines;
        const std::string name = c.lines.empty() ? "" : c.lines.back();
        const SLabelCoding coding = MapLabelCoding(map);
        EXPECT_EQ(coding.coding, c.expected.coding) << name;
        EXPECT_EQ(coding.codePage, c.expected.codePage) << name;
        EXPECT_EQ(MapCodePage(map), c.expected.codePage) << name;
        EXPECT_EQ(HasUnknownCodePage(map), c.unknown) << name;
    }
}

// Expected bytes from Python's codecs, an implementation independent of iconv.
TEST(CodePage, LabelsDecodeAndEncodeInEveryGroupOfCodePages) {
    struct Case {
        const char* bytes;
        unsigned codePage;
        const char* utf8;
    };
    const Case cases[] = {
        // ASCII is the same everywhere.
        {"Main Street 12", 1251, "Main Street 12"},
        {"Main Street 12", 932, "Main Street 12"},
        // Single-byte pages.
        {"\xcc\xee\xf1\xea\xe2\xe0", 1251, "Москва"},
        {"\xa3\xf3" "d\x9f", 1250, "Łódź"},
        {"Caf\xe9", 1252, "Café"},
        {"\xc1\xe8\xed", 1253, "Αθν"},
        {"P\xf5hja-Eesti rannik", 1257, "Põhja-Eesti rannik"},
        {"\x80\x85", 437, "Çà"},
        {"\x9d\xa2" "d\xab", 852, "Łódź"},
        {"\x8c\xae\xe1\xaa\xa2\xa0", 866, "Москва"},
        {"\xa1\xc3\xd8\xa7\xe0\xb7\xbe", 874, "กรุงเทพ"},
        // Multi-byte pages; the trail bytes of Big5 include ASCII letters.
        {"\x93\x8c\x8b\x9e", 932, "東京"},
        {"\xb1\xb1\xbe\xa9", 936, "北京"},
        {"\xbc\xad\xbf\xef", 949, "서울"},
        {"\xa5x\xa5_", 950, "台北"},
        // UTF-8.
        {"Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87", 65001, "Zażółć"},
        {"\xe6\x9d\xb1\xe4\xba\xac", 65001, "東京"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeLabel(c.bytes, c.codePage), c.utf8) << c.utf8;
        EXPECT_TRUE(IsLabelInCodePage(c.bytes, c.codePage)) << c.utf8;
        std::string bytes;
        ASSERT_TRUE(EncodeLabel(c.utf8, c.codePage, bytes)) << c.utf8;
        EXPECT_EQ(bytes, c.bytes) << c.utf8;
    }
    // An unknown page reads as 1252.
    EXPECT_EQ(DecodeLabel("Caf\xe9", 12345), "Café");
}

TEST(CodePage, APageThatCombinesAccentsGivesUpItsLastCharacter) {
    // 1258 writes "ệ" as ê and a combining dot below, the last byte of the label.
    EXPECT_EQ(DecodeLabel("Vi\xea\xf2", 1258), "Việ");
    EXPECT_EQ(DecodeLabel("Vi\xea\xf2t", 1258), "Việt");
}

TEST(CodePage, BytesAndCharactersWithoutAPlaceAreReplacedOrRefused) {
    struct Case {
        const char* bytes;  // not a label of the page
        unsigned codePage;
        const char* shown;
        const char* foreign;  // a character the page has no byte for
    };
    const Case cases[] = {
        {"a\x98" "b", 1251, "a\xEF\xBF\xBD" "b", "Zażółć"},  // 0x98 is undefined in 1251
        {"a\x81", 1252, "a\xEF\xBF\xBD", "Москва"},
        {"a\x93", 932, "a\xEF\xBF\xBD", "Łódź"},   // a lead byte without its trail byte
        {"\xff" "b", 936, "\xEF\xBF\xBD" "b", "Ω≠ą"},
        {"a\xc5", 65001, "a\xEF\xBF\xBD", nullptr},  // UTF-8 cut in the middle; it holds every character
        {"\xc0\xaf", 65001, "\xEF\xBF\xBD\xEF\xBF\xBD", nullptr},  // an overlong form
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeLabel(c.bytes, c.codePage), c.shown) << c.codePage;
        EXPECT_FALSE(IsLabelInCodePage(c.bytes, c.codePage)) << c.codePage;
        std::string bytes;
        if (c.foreign != nullptr) {
            EXPECT_FALSE(EncodeLabel(c.foreign, c.codePage, bytes)) << c.codePage;
        }
        EXPECT_TRUE(EncodeLabel("", c.codePage, bytes));
        EXPECT_EQ(bytes, "");
    }
    std::string bytes;
    EXPECT_TRUE(EncodeLabel("Ω≠ą😀", 65001, bytes));
    EXPECT_EQ(bytes, "Ω≠ą😀");
}

TEST(CodePage, LoggedTextIsDecodedOnlyWhereItIsNotUtf8) {
    EXPECT_EQ(DecodeUnlessUtf8("Grid \xc2\xb0", 1251), "Grid °");
    EXPECT_EQ(DecodeUnlessUtf8("Label '\xcc\xee\xf1\xea\xe2\xe0'", 1251), "Label 'Москва'");
    EXPECT_EQ(DecodeUnlessUtf8("plain", 932), "plain");
}

TEST(CodePage, OfferedPagesAreAllKnownAndNamed) {
    for (const unsigned page : OfferedCodePages()) {
        EXPECT_TRUE(IsKnownCodePage(page)) << page;
        EXPECT_NE(CodePageName(page), std::to_string(page)) << page;
    }
    EXPECT_EQ(CodePageName(1251), "1251 (Cyrillic)");
    EXPECT_EQ(CodePageName(737), "737");
    EXPECT_FALSE(IsKnownCodePage(0));
}

// Merging decides whose coding a file's regions keep: a Polish map that gives up its header
// keeps its own; a track file, or a map whose header the document takes, follows the document.
TEST(CodePage, MergedFilesKeepTheCodingOfTheMapTheyCameFrom) {
    const auto polish = [](CMap& map, const char* path, const char* codePage) -> CMapFile& {
        map.otherHeaderLines = {std::string("CodePage=") + codePage};
        return map.NewFile(path, false);
    };
    const auto track = [](CMap& map, const char* path) -> CMapFile& {
        map.noHeader = true;
        return map.NewFile(path, true);
    };
    CMap document;
    polish(document, "/maps/pl.txt", "1250");
    CMap russian;
    CMapFile& ru = polish(russian, "/maps/ru.txt", "1251");
    CMap walk;
    CMapFile& plt = track(walk, "/maps/walk.plt");
    document.Merge(russian);
    document.Merge(walk);
    ASSERT_TRUE(ru.labelCoding.has_value());
    EXPECT_EQ(*ru.labelCoding, (SLabelCoding{ELabelCoding::EightBit, 1251}));
    EXPECT_FALSE(plt.labelCoding.has_value());
    EXPECT_EQ(document.otherHeaderLines, std::vector<std::string>{"CodePage=1250"});

    CRgn rgn;
    rgn.file = &ru;
    EXPECT_EQ(RegionCodePage(rgn, MapCodePage(document)), 1251u);
    rgn.file = &plt;
    EXPECT_EQ(RegionCodePage(rgn, MapCodePage(document)), 1250u);
    rgn.file = nullptr;
    EXPECT_EQ(RegionCodePage(rgn, MapCodePage(document)), 1250u);
    EXPECT_EQ(CodePageOfFile(OwnFileCodePages(document), "/maps/ru.txt", 1250), 1251u);
    EXPECT_EQ(CodePageOfFile(OwnFileCodePages(document), "/maps/walk.plt", 1250), 1250u);

    // A track opened first, then a Polish map: the document takes that map's header.
    CMap tracks;
    track(tracks, "/maps/walk.plt");
    CMap greek;
    CMapFile& gr = polish(greek, "/maps/gr.txt", "1253");
    tracks.Merge(greek);
    EXPECT_FALSE(gr.labelCoding.has_value());
    EXPECT_EQ(MapCodePage(tracks), 1253u);
}

TEST(CodePage, TheHeaderGetsOneCodePageLineOrNone) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(HeaderLinesWithCodePage({"Name=a", "codepage=1250", "X=1"}, 1251), (Lines{"Name=a", "codepage=1251", "X=1"}));
    EXPECT_EQ(HeaderLinesWithCodePage({"Name=a"}, 932), (Lines{"Name=a", "CodePage=932"}));
    EXPECT_EQ(HeaderLinesWithCodePage({"CodePage=1", "Name=a", "CODEPAGE=2"}, 0), (Lines{"Name=a"}));
    EXPECT_EQ(HeaderLinesWithCodePage({"CodePage=1", "CODEPAGE=2"}, 1257), (Lines{"CodePage=1257"}));
}
