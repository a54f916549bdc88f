#include <gtest/gtest.h>

#include <string>

#include "formats/ozi/OziFields.h"

TEST(OziFields, ParseNumberReadsDecimalDegrees) {
    const struct {
        std::string text;
        bool ok;
        float value;
        size_t used;  // bytes up to the first one not used
    } cases[] = {
        {" -33.5,", true, -33.5f, 6},
        {"55.123456", true, 55.123456f, 9},
        {".5", true, 0.5f, 2},
        {"12.", true, 12.0f, 3},
        {"1.2.3", true, 1.2f, 3},
        {"x=7", true, 7.0f, 3},
        {"letters only", false, 0.0f, 12},
        {"-", false, 0.0f, 1},
        {"-.", false, 0.0f, 2},
        {"", false, 0.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const char* const begin = c.text.data();
        const char* next = nullptr;
        float value = 99;
        EXPECT_EQ(ParseNumber(begin, begin + c.text.size(), next, value), c.ok);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(static_cast<size_t>(next - begin), c.used);
    }
}

TEST(OziFields, ParseNumberStopsAtTheEndGiven) {
    const std::string text = "12345";
    const char* next = nullptr;
    float value = 0;
    ASSERT_TRUE(ParseNumber(text.data(), text.data() + 2, next, value));
    EXPECT_EQ(value, 12.0f);
}

TEST(OziFields, NextFieldNeedsSomethingAfterTheComma) {
    const struct {
        std::string text;
        size_t next;
    } cases[] = {{"a,b", 2}, {"a,", 2}, {"abc", 3}, {",", 1}, {",,", 1}};
    for (const auto& c : cases) {
        const char* const begin = c.text.data();
        EXPECT_EQ(static_cast<size_t>(NextField(begin, begin + c.text.size()) - begin), c.next) << c.text;
    }
}
