#include <gtest/gtest.h>

#include "app/GoToPosition.h"

namespace {

TEST(GoToPositionTest, ReadsEachNotation) {
    struct SCase {
        const char* text;
        double lat;
        double lon;
    };
    const SCase cases[] = {
        {"59.437, 24.745", 59.437, 24.745},
        {"59.437 24.745", 59.437, 24.745},
        {"-33.8688; 151.2093", -33.8688, 151.2093},
        {"N59\xc2\xb0" "26.2' E24\xc2\xb0" "44.7'", 59 + 26.2 / 60, 24 + 44.7 / 60},
        {"n59 26.2 e24 44.7", 59 + 26.2 / 60, 24 + 44.7 / 60},
        {"59 26 13 N 24 44 42 E", 59 + 26 / 60.0 + 13 / 3600.0, 24 + 44 / 60.0 + 42 / 3600.0},
        {"59\xc2\xb0" "26'13\" N, 24\xc2\xb0" "44'42\" E", 59 + 26 / 60.0 + 13 / 3600.0, 24 + 44 / 60.0 + 42 / 3600.0},
        {"24.745 E 59.437 N", 59.437, 24.745},  // letters may put the longitude first
        {"S33.8688 W70.5", -33.8688, -70.5},
        {"59 26 24 44", 59 + 26 / 60.0, 24 + 44 / 60.0},
    };
    for (const SCase& c : cases) {
        const SGoToPosition p = ParseGoToPosition(c.text);
        ASSERT_TRUE(p.ok) << c.text << ": " << p.error;
        EXPECT_NEAR(p.position.y, c.lat, 1e-5) << c.text;
        EXPECT_NEAR(p.position.x, c.lon, 1e-5) << c.text;
    }
}

TEST(GoToPositionTest, RefusesBadInputWithAMessage) {
    struct SCase {
        const char* text;
        const char* message;  // a part of the message
    };
    const SCase cases[] = {
        {"", "for example"},
        {"59.437", "for example"},
        {"Tallinn", "Unexpected \"T\""},
        {"91, 24", "latitude"},
        {"59, 181", "longitude"},
        {"N59 61 E24", "below 60"},
        {"N59.5 26 E24", "last part"},
        {"N59 N24", "E or W"},
        {"59 N 24", "letter"},
        {"1.2.3, 4", "not a number"},
        {"N-59 E24", "sign"},
        {"59 26 13", "for example"},
    };
    for (const SCase& c : cases) {
        const SGoToPosition p = ParseGoToPosition(c.text);
        EXPECT_FALSE(p.ok) << c.text;
        EXPECT_NE(p.error.find(c.message), std::string::npos) << c.text << ": " << p.error;
    }
}

}  // namespace
