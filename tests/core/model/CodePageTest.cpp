#include <gtest/gtest.h>

#include <string>

#include "model/CMap.h"
#include "model/CodePage.h"

TEST(CodePage, TheHeaderLineNamesTheCodePage) {
    struct Case {
        std::vector<std::string> lines;
        unsigned expected;
    };
    const Case cases[] = {
        {{}, 1252},
        {{"Name=x", "CodePage=1251"}, 1251},
        {{"codepage=1250"}, 1250},
        {{"CodePage=65001"}, 1252},  // not a Windows code page of the format
        {{"CodePage="}, 1252},
        {{"CodePageX=1251"}, 1252},
    };
    for (const Case& c : cases) {
        CMap map;
        map.otherHeaderLines = c.lines;
        EXPECT_EQ(MapCodePage(map), c.expected) << (c.lines.empty() ? "" : c.lines.back());
    }
}

TEST(CodePage, LabelsDecodeAndEncodeInTheirCodePage) {
    struct Case {
        const char* bytes;
        unsigned codePage;
        const char* utf8;
    };
    const Case cases[] = {
        {"Main Street 12", 1251, "Main Street 12"},
        {"\xcc\xee\xf1\xea\xe2\xe0", 1251, "Москва"},
        {"\xa3\xf3" "d\x9f", 1250, "Łódź"},
        {"Caf\xe9", 1252, "Café"},
        {"\xc1\xe8\xed", 1253, "Αθν"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeLabel(c.bytes, c.codePage), c.utf8) << c.utf8;
        std::string bytes;
        ASSERT_TRUE(EncodeLabel(c.utf8, c.codePage, bytes)) << c.utf8;
        EXPECT_EQ(bytes, c.bytes);
    }
}

TEST(CodePage, BytesAndCharactersWithoutAPlaceAreReplacedOrRefused) {
    // 0x98 is undefined in code page 1251: shown as the replacement character.
    EXPECT_EQ(DecodeLabel("a\x98" "b", 1251), "a\xEF\xBF\xBD" "b");
    std::string bytes;
    EXPECT_FALSE(EncodeLabel("Москва", 1252, bytes));  // no Cyrillic in Western European
    EXPECT_TRUE(EncodeLabel("", 1251, bytes));
    EXPECT_EQ(bytes, "");
}
